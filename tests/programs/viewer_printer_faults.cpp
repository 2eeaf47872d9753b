// Printers that do not take the printout: a FIFO without a reader, a reader
// that goes away, a print spooler out of reach, a device that fails one
// line, and a port that names no device. Each is skipped; the viewer goes on
// and still writes the hand-over file when it leaves.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "services/system/files_internal.h"
#include "tests/support/process.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class ViewerPrinterFaults : public ViewerRun {
 protected:
  void SetUp() override {
    ViewerRun::SetUp();
    write_common("EST", 1, 1, 1);
    write_chapter("EST1.TXT", 19);  // and the Enter line: 19 printout lines and 43 fillers
  }

  // F3, then Esc: the viewer must have come back from printing to leave.
  Result print_and_leave(const std::vector<std::string>& environment, const std::string& port = "LPT1") {
    const Result r = run_program("pelix", KeyScript().key("F3").key("Esc").quit(), headless().install_tail(port),
                                 environment, std::chrono::seconds(60));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
    return r;
  }

  fs::path make_fifo() const {
    const fs::path fifo = work / "drucker.fifo";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    return fifo;
  }

  // A fake program of the print spooler in work/bin, found on PATH before the real one.
  void fake(const std::string& name, const std::string& script) const {
    fs::create_directories(work / "bin");
    write_bytes(work / "bin" / name, "#!/bin/sh\n" + script);
    fs::permissions(work / "bin" / name, fs::perms::owner_all);
  }
  std::string path_with_fakes() const {
    const char* path = std::getenv("PATH");
    return "PATH=" + (work / "bin").string() + ":" + (path ? path : "/usr/bin:/bin");
  }
};

// Not a wait for the printer's time limit: the whole run, from start to
// leaving, stays well inside half of it (a run takes a tenth of a second).
TEST_F(ViewerPrinterFaults, AFifoWithoutAReaderIsSkippedAtOnce) {
  const fs::path fifo = make_fifo();
  const auto start = std::chrono::steady_clock::now();
  print_and_leave({"ORVELANT_LPT1=" + fifo.string()});
  EXPECT_LT(std::chrono::steady_clock::now() - start, svc::files::printer_time_limit / 2);
}

// The reader takes the first bytes and goes while the viewer waits for room
// in the pipe (made small, and the printout longer than it): the later lines
// fail as writes (no SIGPIPE ends the viewer), and the viewer still leaves
// to the menu.
TEST_F(ViewerPrinterFaults, AReaderThatGoesAwayEndsNothingButThePrintout) {
  write_chapter("EST1.TXT", 200);  // some 14 KB of printout
  const fs::path fifo = make_fifo();
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // the viewer must not hold it too
  ASSERT_GE(reader, 0);
  ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
  std::string first;
  std::thread take_some([&] {
    pollfd data{reader, POLLIN, 0};
    if (::poll(&data, 1, 60'000) == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the pipe fills up meanwhile
      char buffer[64];
      const ssize_t got = ::read(reader, buffer, sizeof buffer);
      if (got > 0) first.assign(buffer, static_cast<std::size_t>(got));
    }
    ::close(reader);
  });
  print_and_leave({"ORVELANT_LPT1=" + fifo.string()});
  take_some.join();
  EXPECT_TRUE(first.starts_with(std::string(9, ' ') + "Label 1")) << first;
}

// A print server out of reach: lpstat or lp never ends, or lp waits for a
// program it started itself. Each is killed after the printer's time limit,
// with what it started; a silent lpstat counts as no default printer, so the
// printout becomes a file, and a job lp never finished is skipped.
TEST_F(ViewerPrinterFaults, AHangingPrintSpoolerIsGivenUp) {
  struct Case {
    const char* name;
    std::string lpstat, lp;
    bool printout_file;
    std::vector<std::string> hanging;  // the programs that must have been started and killed (their pid files)
  };
  const std::string hang = "echo $$ > \"$0.pid\"\nexec sleep 600\n";
  const std::string has_printer = "echo 'system default destination: drucker'\n";
  const Case cases[] = {
      {"lpstat hangs", hang, "exit 1\n", true, {"lpstat.pid"}},
      {"lp hangs", has_printer, "cat > /dev/null\n" + hang, false, {"lp.pid"}},
      {"lp waits for its own program", has_printer,
       "cat > /dev/null\nsleep 600 &\necho $! > \"$0.child.pid\"\necho $$ > \"$0.pid\"\nwait\n", false,
       {"lp.pid", "lp.child.pid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work / "home" / "Das ORVELANT");
    fake("lpstat", c.lpstat);
    fake("lp", c.lp);
    const auto start = std::chrono::steady_clock::now();
    print_and_leave({path_with_fakes()});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(fs::exists(work / "home" / "Das ORVELANT"), c.printout_file);
    for (const std::string& name : c.hanging) {
      const fs::path pid_file = work / "bin" / name;
      ASSERT_TRUE(fs::exists(pid_file)) << name << ": never started";
      const pid_t pid = std::stoi(read_bytes(pid_file));
      EXPECT_TRUE(orvelant_test::process_ended(pid)) << name << ": still runs";
      if (!orvelant_test::process_ended(pid)) ::kill(pid, SIGKILL);
      fs::remove(pid_file);
    }
  }
}

// The print spooler's programs start with SIGPIPE as programs usually do,
// although the viewer ignores it: an lp whose reader goes ends as it would
// from a shell instead of going on writing into nothing.
TEST_F(ViewerPrinterFaults, ThePrintSpoolersProgramsGetSigpipeAsUsual) {
  const std::string note_ignored = "grep SigIgn /proc/$$/status > \"$0.ignored\"\n";
  fake("lpstat", note_ignored + "echo 'system default destination: drucker'\n");
  fake("lp", note_ignored + "cat > /dev/null\n");
  print_and_leave({path_with_fakes()});
  for (const char* program : {"lpstat", "lp"}) {
    SCOPED_TRACE(program);
    const std::string line = read_bytes(work / "bin" / (std::string(program) + ".ignored"));
    ASSERT_TRUE(line.starts_with("SigIgn:")) << line;
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << line;
  }
}

// One line fails (an I/O error injected into the third write to the device):
// only that line is missing, every later one arrives.
TEST_F(ViewerPrinterFaults, OneFailedWriteLosesOnlyItsLine) {
  const fs::path device = work / "lpt1.txt";
  starter = {"strace", "-f", "-qq", "-o", "/dev/null", "-P", device.string(), "-e", "trace=write",
             "-e", "inject=write:error=EIO:when=3"};
  // LeakSanitizer cannot work under ptrace.
  print_and_leave({"ORVELANT_LPT1=" + device.string(), "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(read_bytes(device), chapter_printout(19, {3}, 43));
}

// Only a hand-written tail has a port that names no device. Printing to it
// fails and is skipped: no file of that name is made or replaced, in the
// folder the program was started in or anywhere else. (A run of its own:
// the fixture's runs clear the working folder, which holds the user's file.)
TEST(ViewerPrinterPort, APortThatNamesNoDeviceMakesNoFile) {
  auto names = [](const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  for (const char* port : {"TEST", "NEU1"}) {
    SCOPED_TRACE(port);
    orvelant_test::HeadlessRun run;
    write_bytes(run.install() / "COMMON.TMP", common_bytes("EST", 1, 1, 1));
    write_bytes(run.dir() / "test", "Eigene Datei");
    run.script(KeyScript().key("F3").key("Esc").quit());
    std::vector<std::string> before;
    for (int time = 0; time < 2; ++time) {  // the second run may make nothing the first did not
      const Result r = run.run("pelix", run.install_tail(port), std::chrono::seconds(60));
      EXPECT_EQ(r.exit_code, 0) << r.err;
      if (time == 1) {
        EXPECT_EQ(names(run.dir()), before);
      }
      before = names(run.dir());
    }
    EXPECT_EQ(read_bytes(run.dir() / "test"), "Eigene Datei");
    for (const char* made : {"TEST", "NEU1", "kurs/TEST", "kurs/NEU1", "home/Das ORVELANT"})
      EXPECT_FALSE(fs::exists(run.dir() / made)) << made;
  }
}

}  // namespace
}  // namespace viewer_test
