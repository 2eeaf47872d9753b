// The hand-over file COMMON.TMP and its existence test through CHECK.TMP.
#include <array>
#include <cstdlib>

#include "handover/handover.h"
#include "tests/unit/files_fixture.h"

namespace {

using namespace files_test;  // fs, message, failure_of, read_bytes, write_bytes

// The installation folder "D:\KURS\" of a tail, on a host folder in mixed case.
class HandOver : public files_test::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    fs::create_directory(root() / "Kurs");
    ::setenv("ORVELANT_DRIVE_D", root().c_str(), 1);
    state.install_path = "D:\\KURS\\";
  }
  fs::path folder() const { return root() / "Kurs"; }
  handover::State state;
};

TEST_F(HandOver, WrittenFileHoldsFourCrLfLines) {
  state.country_code = "LET";
  state.progress = {0, 1, 1, 1};
  handover::write_hand_over_state(state);
  EXPECT_EQ(read_bytes(folder() / "COMMON.TMP"), "LET\r\n 1 \r\n 1 \r\n 1 \r\n");
}

TEST_F(HandOver, StateSurvivesTheRoundTrip) {
  struct Case {
    const char* code;
    std::array<float, 4> progress;
  };
  const Case cases[] = {{"EST", {0, 1, 1, 1}}, {"LIT", {0, 2, 2, 2}}, {"LET", {0, 0, 0, 0}},
                        {"", {0, 1, 1, 1}},    {"LIT", {0, 3, -1, 2.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    state.country_code = c.code;
    state.progress = c.progress;
    handover::write_hand_over_state(state);
    handover::State read;
    read.install_path = state.install_path;
    handover::read_hand_over_state(read);
    EXPECT_EQ(read.country_code, c.code);
    EXPECT_EQ(read.progress, c.progress);
  }
}

TEST_F(HandOver, WritingClosesAllFilesAndReplacesTheOldFile) {
  write_bytes(folder() / "COMMON.TMP", "EST\r\n 2 \r\n 2 \r\n 2 \r\n");
  svc::open_file("D:\\KURS\\COMMON.TMP", svc::FileMode::input, 1);  // as the start check leaves it
  state.country_code = "LIT";
  state.progress = {0, 1, 2, 1};
  handover::write_hand_over_state(state);
  EXPECT_EQ(read_bytes(folder() / "COMMON.TMP"), "LIT\r\n 1 \r\n 2 \r\n 1 \r\n");
  svc::open_file("D:\\KURS\\COMMON.TMP", svc::FileMode::input, 1);  // file 1 was closed
}

TEST_F(HandOver, MalformedFileStopsTheReadAndClosesFileTwo) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string_view failure;
  };
  const Case cases[] = {
      {"empty", "", message::input_past_end},
      {"code only", "LET\r\n", message::input_past_end},
      {"too few numbers", "LET\r\n 1 \r\n 1 \r\n", message::input_past_end},
      {"text where a number belongs", "LET\r\n 1 \r\nzwei\r\n 1 \r\n", message::illegal_call},
      {"two numbers on a line", "LET\r\n 1 1 \r\n 1 \r\n 1 \r\n", message::illegal_call},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(folder() / "COMMON.TMP", c.bytes);
    EXPECT_EQ(failure_of([&] { handover::read_hand_over_state(state); }), c.failure);
    svc::open_file("D:\\KURS\\COMMON.TMP", svc::FileMode::input, 2);  // file 2 is free again
    svc::close_file(2);
  }
  fs::remove(folder() / "COMMON.TMP");
  EXPECT_EQ(failure_of([&] { handover::read_hand_over_state(state); }), message::file_not_found);
}

TEST_F(HandOver, ExistenceTestListsCommonTmpIntoCheckTmp) {
  struct Case {
    const char* name;
    const char* common;  // the host name of COMMON.TMP, or nullptr
    bool present;
  };
  const Case cases[] = {
      {"absent", nullptr, false},
      {"present", "COMMON.TMP", true},
      {"present in other case", "common.tmp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder());
    fs::create_directory(folder());
    write_bytes(folder() / "CHECK.TMP", "vom letzten Mal\r\n");
    if (c.common != nullptr) write_bytes(folder() / c.common, "LET\r\n 1 \r\n 1 \r\n 1 \r\n");
    EXPECT_EQ(handover::test_hand_over_file(state), c.present);
    EXPECT_EQ(read_bytes(folder() / "CHECK.TMP"), c.present ? "COMMON.TMP\r\n" : "");
    EXPECT_EQ(svc::at_end(1), !c.present);  // CHECK.TMP is left open as file 1
    svc::close_file(1);
  }
}

TEST_F(HandOver, ExistenceTestInOtherInstallationFolders) {
  // No installation folder: the current folder.
  state.install_path = "";
  write_bytes(root() / "COMMON.TMP", "EST\r\n 1 \r\n 1 \r\n 1 \r\n");
  EXPECT_TRUE(handover::test_hand_over_file(state));
  svc::close_file(1);

  // Without the final backslash the names run together with the folder's.
  state.install_path = "D:\\KURS";
  write_bytes(folder() / "COMMON.TMP", "EST\r\n 1 \r\n 1 \r\n 1 \r\n");
  EXPECT_FALSE(handover::test_hand_over_file(state));
  svc::close_file(1);
  EXPECT_TRUE(fs::exists(root() / "KURSCHECK.TMP"));

  // Characters a command interpreter would act on are just part of a folder name.
  const char* odd = "A & ECHO X > B; $(TOUCH BOOM) | `C`";
  fs::create_directory(root() / odd);
  state.install_path = std::string("D:\\") + odd + "\\";
  EXPECT_FALSE(handover::test_hand_over_file(state));
  svc::close_file(1);
  EXPECT_TRUE(fs::exists(root() / odd / "CHECK.TMP"));
  EXPECT_FALSE(fs::exists(root() / "BOOM") || fs::exists(fs::current_path() / "BOOM") || fs::exists(root() / "B"));

  // Two twins of COMMON.TMP in other case: neither is taken as the hand-over file.
  fs::create_directory(root() / "ZWILLINGE");
  for (const char* twin : {"Common.tmp", "common.TMP"}) write_bytes(root() / "ZWILLINGE" / twin, "LET\r\n 1 \r\n 1 \r\n 1 \r\n");
  state.install_path = "D:\\ZWILLINGE\\";
  EXPECT_EQ(failure_of([&] { handover::test_hand_over_file(state); }), message::path_not_found);
  EXPECT_FALSE(fs::exists(root() / "ZWILLINGE" / "CHECK.TMP"));

  // A folder that does not exist: CHECK.TMP cannot be written.
  state.install_path = "D:\\FEHLT\\";
  EXPECT_EQ(failure_of([&] { handover::test_hand_over_file(state); }), message::path_not_found);
}

}  // namespace
