// Temporary files left behind by writers that were killed before their
// rename: they never stand in the way, and the next program removes those
// whose writer is gone.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "hosts/interface/program_state.h"
#include "services/system/reset_parts.h"
#include "tests/unit/files_fixture.h"

namespace {

using namespace files_test;  // fs, message, failure_of, read_bytes, write_bytes

class Leftovers : public files_test::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    // A new program: its start is what "older" refers to, and no folder is swept yet.
    svc::set_program("LUMARO", 0, nullptr);
    svc::reset_detail::forget_swept_folders();
  }

  static std::string leftover(long pid, int number) {
    return ".COMMON.TMP.part-" + std::to_string(pid) + "-" + std::to_string(number);
  }

  void plant(const std::string& name, std::chrono::seconds age = std::chrono::seconds(0)) const {
    write_bytes(root() / name, "halb");
    fs::last_write_time(root() / name, fs::file_time_type::clock::now() - age);
  }

  void write_common() const {
    svc::open_file("COMMON.TMP", svc::FileMode::output, 5);
    svc::write_line(5, "EST");
    svc::close_file(5);
  }

  // A process id that no process has: a child that has ended and been waited for.
  static pid_t dead_pid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
  }
};

// As in a fresh PID namespace: the killed writer had this process's id.
TEST_F(Leftovers, ThoseWithThisProcessIdGoAndTheFileIsWritten) {
  write_bytes(root() / "COMMON.TMP", "alt\r\n");
  for (int number = 1; number <= 3; ++number) plant(leftover(::getpid(), number));
  write_common();
  EXPECT_EQ(read_bytes(root() / "COMMON.TMP"), "EST\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"COMMON.TMP"});
}

// A temporary name that is taken is passed over for the next one.
TEST_F(Leftovers, ATakenNameIsPassedOver) {
  svc::open_file("COMMON.TMP", svc::FileMode::output, 5);  // sweeps the folder once
  const std::vector<std::string> open = entries();
  ASSERT_EQ(open.size(), 1u);
  const int current = std::stoi(open[0].substr(open[0].rfind('-') + 1));
  svc::close_file(5);
  for (int number = current + 1; number <= current + 5; ++number) plant(leftover(::getpid(), number));
  write_common();
  EXPECT_EQ(read_bytes(root() / "COMMON.TMP"), "EST\r\n");
}

TEST_F(Leftovers, OnlyThoseWhoseWriterIsGoneAreRemoved) {
  const pid_t live = ::getppid();  // the process that started the tests: alive
  const std::string dead = leftover(dead_pid(), 1);
  const std::string live_old = leftover(live, 1);
  const std::string live_new = leftover(live, 2);
  plant(dead);
  plant(live_old, std::chrono::hours(1));  // older than this program: its id was reused
  plant(live_new, std::chrono::seconds(-1));  // a writer at work beside this program
  write_common();
  std::vector<std::string> expected{"COMMON.TMP", live_new};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(), expected);
}

// Only names of the form these programs give their temporary files,
// ".NAME.part-<process id>-<number>", are theirs to remove: files of the
// user's that merely look alike stay, even with a dead writer's id in them.
TEST_F(Leftovers, NamesThatAreNotOurTemporaryFilesStay) {
  const std::string dead = std::to_string(dead_pid());
  const std::vector<std::string> foreign = {
      "COMMON.TMP.part-" + dead + "-1",        // no leading dot
      ".COMMON.TMP.part-" + dead + "-abc",     // no number after the id
      ".COMMON.TMP.part-" + dead + "-1x",
      ".COMMON.TMP.part-" + dead + "-",
      ".COMMON.TMP.part-" + dead,              // no number at all
      ".COMMON.TMP.part--1",                   // no id
      ".COMMON.TMP.part-x-1",
      ".COMMON.TMP.part-" + dead + "x-1",
      ".part-" + dead + "-1",                  // no name before the marker
      "..part-" + dead + "-1",                 // nothing between the leading dot and the marker
      ".COMMON.TMP.Part-" + dead + "-1",       // the marker in another case
      ".versteckt",
  };
  for (const std::string& name : foreign) plant(name);
  // A folder and a link under a leftover's name are no files of a writer either.
  fs::create_directory(root() / leftover(std::stol(dead), 7));
  fs::create_symlink("COMMON.TMP", root() / leftover(std::stol(dead), 8));
  plant(leftover(std::stol(dead), 9));  // the one leftover among them
  write_common();
  std::vector<std::string> expected = foreign;
  expected.insert(expected.end(), {"COMMON.TMP", leftover(std::stol(dead), 7), leftover(std::stol(dead), 8)});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(), expected);
}

TEST_F(Leftovers, AFolderIsSweptOncePerProgram) {
  write_common();
  plant(leftover(::getpid(), 99999));
  write_common();  // its own writers may be at work: left alone
  EXPECT_TRUE(fs::exists(root() / leftover(::getpid(), 99999)));
}

}  // namespace
