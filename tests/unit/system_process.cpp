// Processes: which executable run_program picks, what it hands the next
// program, and run_shell's interpreter.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/interface/program_state.h"
#include "services/system.h"
#include "services/system/own_programs.h"
#include "services/system/process_internal.h"
#include "tests/unit/system_fake_host.h"

namespace {

namespace fs = std::filesystem;
using system_test::failure_of;

using unit_test::read_bytes;

// Covers how a program starts another one or a shell command, using real files and processes. The
// fixture gives each test an empty scratch folder and clears COMSPEC, so the caller's environment
// cannot choose the interpreter; the old value comes back afterwards, even if a test sets the
// variable. Members are built in order of declaration, so folder_ must stay below scratch_, from
// which it is copied.
class Process : public system_test::WithFakeHost {
 protected:
  fs::path make_file(const std::string& name, const std::string& text, bool executable) {
    const fs::path path = folder_ / name;
    // The temporary stream closes at the end of this statement, so the text is complete on disk
    // before the file is made executable or started.
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), executable ? 0755 : 0644);
    return path;
  }
  std::string dos(const std::string& name) const { return (folder_ / name).string(); }

  unit_test::ScratchFolder scratch_{"orvelant-process"};
  fs::path folder_ = scratch_.path();
  unit_test::ClearedVariables cleared_{"COMSPEC"};
};

TEST_F(Process, FindsTheExecutableByNameWithOrWithoutExe) {
  struct Case {
    std::vector<std::pair<std::string, bool>> files;  // name, executable
    const char* asked;
    const char* found;  // "" for none in the folder
  };
  // Names nothing beside the test binary has, so the fallback finds none.
  const Case cases[] = {
      {{{"ZEIGER.EXE", true}}, "ZEIGER.EXE", "ZEIGER.EXE"},
      {{{"zeiger", true}}, "ZEIGER.EXE", "zeiger"},
      {{{"zeiger.exe", true}, {"zeiger", true}}, "ZEIGER.EXE", "zeiger.exe"},  // the full name first
      {{{"ZEIGER.EXE", false}, {"zeiger", true}}, "ZEIGER.EXE", "zeiger"},      // one that cannot run is passed over
      {{{"spiel", true}}, "spiel.exe", "spiel"},
      {{{"menue", true}}, "MENUE", "menue"},
      {{{"menue", true}}, "MENUE.COM", ""},
      {{{"ZEIGER.EXE", false}}, "ZEIGER.EXE", ""},
      {{}, "ZEIGER.EXE", ""},
  };
  // An .EXE ending may be missing from the file, so ZEIGER.EXE finds zeiger. Other endings may
  // not: MENUE.COM does not find menue.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // Files of the case before would otherwise be found too.
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry);
    for (const auto& [name, executable] : c.files) make_file(name, "#!/bin/sh\n", executable);
    const auto found = svc::find_program(dos(c.asked));
    if (*c.found) {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->filename(), c.found);
    } else {
      EXPECT_FALSE(found.has_value()) << *found;
    }
  }
}

TEST_F(Process, FolderDoesNotCount) {
  // Folders usually carry the execute permission, so a check of that bit alone would accept this
  // one.
  fs::create_directory(folder_ / "ZEIGER.EXE");
  EXPECT_FALSE(svc::find_program(dos("ZEIGER.EXE")).has_value());
}

TEST_F(Process, FallsBackToTheFolderOfTheRunningProgram) {
  // The unit test binary stands in for a program installed beside this one.
  for (const std::string& asked : {dos("UNIT_TESTS.EXE"), dos("nowhere/UNIT_TESTS.EXE"), std::string("unit_tests")}) {
    SCOPED_TRACE(asked);
    // The scratch folder holds no such file and "nowhere" does not exist, so the first two
    // spellings can only be found by falling back on the bare file name.
    const auto found = svc::find_program(asked);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->parent_path(), svc::program_folder());
    EXPECT_EQ(found->filename(), "unit_tests");
  }
}

TEST_F(Process, MissingExecutableFailsAndChangesNothing) {
  EXPECT_EQ(failure_of([&] { svc::run_program(dos("NICHTDA.EXE")); }), svc::message::file_not_found);
  EXPECT_EQ(failure_of([&] { svc::run_program(""); }), svc::message::file_not_found);
  // The search must fail before the host is shut down, so that the calling program can still deal
  // with the error.
  EXPECT_EQ(log_->shutdowns, 0);
  EXPECT_EQ(log_->presents, 0);
}

TEST_F(Process, RunProgramReplacesThisOneByAForeignExecutableWithArgumentsAndHandOverEnvironment) {
  // The next program writes down its arguments and environment.
  const fs::path arguments_file = folder_ / "arguments.txt";
  const fs::path environment_file = folder_ / "environment.txt";
  // Brackets around each argument show where it begins and ends, so a split at a blank would be
  // seen.
  make_file("next", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + arguments_file.string() +
                        "'\nenv > '" + environment_file.string() + "'\n",
            true);
  // One variable is new and one replaces a value set below; the third, ORVELANT_TEST_KEPT, is not
  // named here and must pass through unchanged.
  log_->handover = {{"ORVELANT_TEST_HANDOVER", "42"}, {"ORVELANT_TEST_REPLACED", "new"}};
  ::setenv("ORVELANT_TEST_REPLACED", "old", 1);
  ::setenv("ORVELANT_TEST_KEPT", "kept", 1);

  // A successful run_program does not return, so it runs in a child and the parent stays to check
  // the files.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char name[] = "pelix";
    char printer[] = "lpt1";
    char folder[] = "d:\\kurs\\ ;echo x";  // passed on as one argument, never through a shell
    char* argv[] = {name, printer, folder, nullptr};
    svc::set_program("PELIX", 3, argv);
    // A file named like an own program but not this executable is foreign.
    static const svc::Program own[] = {{"next", "LUMARO", [] {}}};
    svc::set_own_programs(own);
    // An exception leaving this block would carry the child on through the test run, and the end
    // of the fixture there would delete the parent's folder. It is swallowed, and the child leaves
    // with 99.
    try {
      svc::run_program(dos("NEXT.EXE"));
    } catch (...) {
    }
    ::_exit(99);  // only if the exec did not happen
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::unsetenv("ORVELANT_TEST_REPLACED");
  ::unsetenv("ORVELANT_TEST_KEPT");
  ASSERT_TRUE(WIFEXITED(status));
  // 0 is the script's own code; 99 would mean that it was never started.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_bytes(arguments_file), "[lpt1]\n[d:\\kurs\\ ;echo x]\n");
  const std::string environment = read_bytes(environment_file);
  EXPECT_NE(environment.find("ORVELANT_TEST_HANDOVER=42\n"), std::string::npos);
  EXPECT_NE(environment.find("ORVELANT_TEST_REPLACED=new\n"), std::string::npos);
  // The old value must be gone, not merely followed by a second entry with the new one.
  EXPECT_EQ(environment.find("ORVELANT_TEST_REPLACED=old"), std::string::npos);
  EXPECT_NE(environment.find("ORVELANT_TEST_KEPT=kept\n"), std::string::npos);
}

TEST(ShellArguments, InterpreterAndSwitchFromComspec) {
  struct Case {
    const char* comspec;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {nullptr, {"/bin/sh", "-c", "dir"}},
      {"", {"/bin/sh", "-c", "dir"}},
      {"/bin/bash", {"/bin/bash", "-c", "dir"}},
      {"C:\\COMMAND.COM", {"C:\\COMMAND.COM", "/C", "dir"}},
      {"c:\\windows\\system32\\cmd.exe", {"c:\\windows\\system32\\cmd.exe", "/C", "dir"}},
      {"/opt/command.com.sh", {"/opt/command.com.sh", "-c", "dir"}},
  };
  // The interpreter's file name decides the switch: COMMAND.COM and cmd.exe get /C, the others -c.
  // In /opt/command.com.sh the name goes on after command.com, so it gets -c. An empty COMSPEC
  // counts as unset.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comspec ? c.comspec : "(unset)");
    EXPECT_EQ(svc::shell_arguments("dir", c.comspec), c.expected);
  }
  // The command is code page 437; the host's interpreter gets UTF-8.
  EXPECT_EQ(svc::shell_arguments("\x84", nullptr)[2], "\xC3\xA4");
}

TEST_F(Process, RunShellWaitsForTheCommand) {
  const fs::path out = folder_ / "out.txt";
  // The pause delays the file, so a run_shell that came back early would leave nothing to read.
  svc::run_shell("sleep 0.2; echo fertig > '" + out.string() + "'");
  EXPECT_EQ(read_bytes(out), "fertig\n");
}

TEST_F(Process, RunShellWithoutItsInterpreterFails) {
  ::setenv("COMSPEC", (folder_ / "nichtda").c_str(), 1);
  EXPECT_EQ(failure_of([] { svc::run_shell("echo x"); }), svc::message::file_not_found);
}

}  // namespace
