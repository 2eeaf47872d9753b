// The fatal error report: its exact text, where it is shown, the key wait,
// and how run_main turns the ways a program ends into exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "hosts/interface/program_state.h"
#include "services/runtime/fatal_report.h"
#include "services/runtime/run_main.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/keyboard.h"
#include "tests/unit/system_fake_host.h"

namespace {

using Lines = std::vector<std::string>;

// Checks the fatal error report from its text to the exit code of the process. The lines are first
// compared as fatal_report_lines returns them. Then show_fatal_report runs on a fake host, whose
// on_poll callback copies the visible screen while the report waits for its key. Last, run_main is
// given small programs that end in different ways. A report keeps polling until a key comes, so
// tests that let it finish queue one first.
TEST(FatalReportText, ShowsMessageModuleAndAddressForBothModules) {
  struct Case {
    std::string_view message, module;
    Lines expected;
  };
  // The expected bytes are code page 437, where \x81 is ü. The literal is split after it because a
  // hex escape takes in all hex digits that follow, and the c of "cken" is one. The module name is
  // padded: LUMARO with three blanks and PELIX with four both fill nine places before "an".
  const Case cases[] = {
      {svc::message::file_not_found,
       "LUMARO",
       {"Datei nicht gefunden in Modul LUMARO   an Adresse 2D65:830D", "",
        "Beliebige Taste zum Fortfahren dr\x81" "cken"}},
      {svc::message::file_not_found,
       "PELIX",
       {"Datei nicht gefunden in Modul PELIX    an Adresse 06F2:830D", "",
        "Beliebige Taste zum Fortfahren dr\x81" "cken"}},
      {svc::message::illegal_call,
       "PELIX",
       {"Funktionsaufruf unzul\x84ssig in Modul PELIX    an Adresse 06F2:8272", "",
        "Beliebige Taste zum Fortfahren dr\x81" "cken"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + ": " + std::string(c.message));
    EXPECT_EQ(svc::fatal_report_lines(c.message, c.module), c.expected);
  }
}

TEST(FatalReportText, AddressesDifferByModuleAndMessage) {
  const auto address = [](std::string_view message, std::string_view module) {
    const std::string line = svc::fatal_report_lines(message, module)[0];
    // An address such as 2D65:830D is four digits, a colon and four digits, so the last nine
    // characters of the line hold all of it.
    return line.substr(line.size() - 9);
  };
  // The part before the colon must change with the module, the part after it with the message.
  // Each check holds the other input fixed.
  EXPECT_NE(address(svc::message::disk_full, "LUMARO").substr(0, 4),
            address(svc::message::disk_full, "PELIX").substr(0, 4));
  EXPECT_NE(address(svc::message::disk_full, "LUMARO").substr(5),
            address(svc::message::device_fault, "LUMARO").substr(5));
}

class FatalReport : public system_test::WithFakeHost {
 protected:
  void SetUp() override {
    WithFakeHost::SetUp();
    svc::reset_display();
    char name[] = "lumaro";
    char* argv[] = {name, nullptr};
    // show_fatal_report gets only the message; the module name in its text comes from here.
    svc::set_program("LUMARO", 1, argv);
    // What the screen shows while the report waits for its key.
    log_->on_poll = [this] {
      // The first snapshot is kept. After the call the cursor is back at row 1, column 1, so the
      // report's screen has to be read during the wait.
      if (shown_.empty()) shown_ = svc::visible_text_grid();
    };
  }
  void TearDown() override {
    svc::reset_display();
    WithFakeHost::TearDown();
  }
  Lines shown_;
};

TEST_F(FatalReport, StartsOnANewLineOfTheTextScreenAndWaitsForAKey) {
  // The cursor stays behind the text in the first row, so the report has to move to the next row
  // by itself.
  svc::print_text("Bitte warten", svc::no_newline);
  log_->keys_to_type = {"a"};
  testing::internal::CaptureStderr();
  svc::show_fatal_report(svc::message::file_not_found);
  const std::string error_output = testing::internal::GetCapturedStderr();

  ASSERT_GE(shown_.size(), 4u);
  EXPECT_EQ(shown_[0], "Bitte warten");
  EXPECT_EQ(shown_[1], "Datei nicht gefunden in Modul LUMARO   an Adresse 2D65:830D");
  EXPECT_EQ(shown_[2], "");
  EXPECT_EQ(shown_[3], "Beliebige Taste zum Fortfahren drücken");
  // Standard error gets the report alone, without the program's "Bitte warten", and in UTF-8 like
  // the captured screen.
  EXPECT_EQ(error_output,
            "Datei nicht gefunden in Modul LUMARO   an Adresse 2D65:830D\n\n"
            "Beliebige Taste zum Fortfahren drücken\n");
  // Afterwards the display is as the program found it.
  EXPECT_FALSE(svc::display().graphics);
  EXPECT_EQ(svc::cursor_row(), 1);
  EXPECT_EQ(svc::cursor_column(), 1);
}

TEST_F(FatalReport, InColumnOneNoEmptyLineComesFirst) {
  // The cursor is now at the start of the second row. The report must begin right there, at
  // shown_[1]; one more line feed would move it to shown_[2].
  svc::print_text("Zeile", svc::newline);
  log_->keys_to_type = {"a"};
  testing::internal::CaptureStderr();
  svc::show_fatal_report(svc::message::disk_full);
  testing::internal::GetCapturedStderr();
  ASSERT_GE(shown_.size(), 2u);
  EXPECT_EQ(shown_[1].rfind("Diskette/Festplatte voll in Modul LUMARO   an Adresse ", 0), 0u) << shown_[1];
}

TEST_F(FatalReport, PausesThenIgnoresKeysTypedAhead) {
  svc::keyboard::push("x");  // typed before the failure: must not end the wait
  // Each poll takes one entry, and an empty one is a poll without a key. So "k" arrives at the
  // third poll.
  log_->keys_to_type = {"", "", "k"};
  testing::internal::CaptureStderr();
  svc::show_fatal_report(svc::message::file_not_found);
  testing::internal::GetCapturedStderr();
  ASSERT_FALSE(log_->waits.empty());
  EXPECT_DOUBLE_EQ(log_->waits.front(), 0.5);
  EXPECT_EQ(log_->polls, 3);  // "x" was thrown away; the wait ended with "k"
  EXPECT_TRUE(svc::keyboard::empty());
}

TEST_F(FatalReport, OnGraphicsGoesToTheVisiblePage) {
  svc::set_graphics_mode();
  // The captured grid is that of the visible page, so a report drawn on page 1 would be missing
  // from it.
  svc::set_pages(1, 0);  // drawing on a hidden page when it failed
  svc::set_text_colour(0);
  log_->keys_to_type = {"a"};
  testing::internal::CaptureStderr();
  svc::show_fatal_report(svc::message::illegal_call);
  testing::internal::GetCapturedStderr();
  // 40 columns: the first line wraps.
  ASSERT_GE(shown_.size(), 5u);
  // The break falls after 40 characters, in the middle of the module name: "... in Modul LUMA" and
  // "RO   an Adresse ...". Joining both rows gives the line back. Row 2 is the empty line, and the
  // prompt with its 38 characters fits in row 3.
  EXPECT_EQ(shown_[0] + shown_[1], "Funktionsaufruf unzulässig in Modul LUMARO   an Adresse 2D65:8272");
  EXPECT_EQ(shown_[3], "Beliebige Taste zum Fortfahren drücken");
  EXPECT_FALSE(svc::display().graphics);
}

// ---- run_main -----------------------------------------------------------------

int run(void (*program)()) {
  char name[] = "pelix";
  char printer[] = "lpt1";
  char* argv[] = {name, printer, nullptr};
  // A failing program's report also goes to standard error; it is captured and dropped to keep it
  // out of the test output.
  testing::internal::CaptureStderr();
  const int code = svc::run_main({"PELIX"}, 2, argv, program);
  testing::internal::GetCapturedStderr();
  return code;
}

class RunMain : public system_test::WithFakeHost {
 protected:
  void SetUp() override {
    WithFakeHost::SetUp();
    log_->keys_to_type = {"a"};  // for the report's key
  }
};

TEST_F(RunMain, ExitCodeForEachWayOfEnding) {
  struct Case {
    const char* name;
    void (*program)();
    int code;
  };
  const Case cases[] = {
      {"returns", [] {}, 0},
      {"window closed", [] { throw svc::ProgramEnd{}; }, 0},
      {"fatal error", [] { svc::fail(svc::message::file_not_found); }, 255},
      {"memory runs out", [] { throw std::bad_alloc(); }, 255},
      {"host ends it", [] { throw svc::host::HostExit{3}; }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case needs its own count and its own key. With
    // a single key, the first failing case would use it up and the next would have none to end its
    // wait.
    log_->shutdowns = 0;
    log_->keys_to_type = {"a"};
    EXPECT_EQ(run(c.program), c.code);
    EXPECT_EQ(log_->shutdowns, 1);
    EXPECT_EQ(svc::module_name(), "PELIX");
  }
}

TEST_F(RunMain, MemoryThatRunsOutIsReportedLikeAnyFailure) {
  char name[] = "pelix";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStderr();
  svc::run_main({"PELIX"}, 1, argv, [] { throw std::bad_alloc(); });
  EXPECT_TRUE(testing::internal::GetCapturedStderr().starts_with("Nicht gen\u00fcgend Speicher in Modul PELIX "));
}

TEST_F(RunMain, NormalEndRestoresTheDisplayAndShowsIt) {
  EXPECT_EQ(run([] {
              svc::set_graphics_mode();
              svc::print_text("x", svc::newline);
            }),
            0);
  EXPECT_FALSE(svc::display().graphics);
  EXPECT_GE(log_->presents, 1);
}

TEST_F(RunMain, ScriptEndingDuringTheReportKeepsItsExitCode) {
  log_->keys_to_type.clear();
  // The exception comes out of the report's own key wait, while run_main is already dealing with
  // disk_full. The host's code 3 must win over the 255 of a failure.
  log_->on_poll = [] { throw svc::host::HostExit{3}; };
  EXPECT_EQ(run([] { svc::fail(svc::message::disk_full); }), 3);
  EXPECT_EQ(log_->shutdowns, 1);
}

TEST_F(RunMain, FilesWrittenBeforeAFailureAreKept) {
  // Static, because run takes a plain function pointer and a lambda that captures a local cannot
  // become one.
  static std::filesystem::path file;
  file = std::filesystem::temp_directory_path() / ("orvelant-run-main-" + std::to_string(::getpid()) + ".txt");
  EXPECT_EQ(run([] {
              svc::open_file(file.string(), svc::FileMode::output, 5);
              svc::write_line(5, "EST");
              // File 5 is still open here, so its line reaches the disk only if the failing end
              // closes and keeps it.
              svc::fail(svc::message::illegal_call);
            }),
            255);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "EST\r\n");
  std::filesystem::remove(file);
}

}  // namespace
