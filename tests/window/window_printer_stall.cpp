// A printer that stalls while the viewer prints (a print spooler's program
// that never ends, with its output open or closed, a device that stops
// taking bytes), and the program is
// asked to stop meanwhile: a stop signal or the display going away ends the
// wait at once, not after the printer's time limit. The spooler's program
// and what it started are killed, the rest of the printout is dropped, and
// the files are left as on any other stop.
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "services/system/files_internal.h"
#include "tests/support/process.h"
#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using orvelant_test::read_bytes;
using orvelant_test::write_bytes;

enum class Printer { spooler, spooler_without_output, device };
enum class Stop { signal, display_lost };

struct Case {
  Printer printer;
  Stop stop;
};

std::string case_name(const Case& c) {
  const char* printer = c.printer == Printer::spooler                  ? "HangingSpooler"
                        : c.printer == Printer::spooler_without_output ? "HangingSpoolerThatClosedItsOutput"
                                                                       : "DeviceThatStopsTaking";
  return std::string(printer) +
         (c.stop == Stop::signal ? "AndSigterm" : "AndDisplayLost");
}

// The installation folder's files and their contents, its folders by name.
std::map<std::string, std::string> folder_contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder))
    contents[entry.path().filename().string()] = entry.is_regular_file() ? read_bytes(entry.path()) : "(folder)";
  return contents;
}

class PrinterStall : public BareDesktop, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    BareDesktop::SetUp();
    if (!x) return;
    write_return_state();
    // 200 lines, some 14 KB of printout: more than a small pipe holds.
    std::string chapter;
    for (int n = 1; n <= 200; ++n)
      chapter += "1," + std::to_string(10 * n) + ",\"Label " + std::to_string(n) + "\",\"Zeile " + std::to_string(n) +
                 "\"\r\n";
    write_bytes(files.install() / "EST1.TXT", chapter);
  }
  void TearDown() override {
    if (reader >= 0) ::close(reader);
  }

  // The spooler's lp reads the job, starts a program of its own and waits
  // for it; one that has closed its output first leaves the viewer nothing
  // to read while it waits for the end of lp.
  std::vector<std::string> hanging_spooler(bool closes_output) {
    const fs::path bin = files.dir() / "bin";
    fs::create_directories(bin);
    write_bytes(bin / "lpstat", "#!/bin/sh\necho 'system default destination: drucker'\n");
    write_bytes(bin / "lp", std::string("#!/bin/sh\ncat > /dev/null\n") + (closes_output ? "exec >&- 2>&-\n" : "") +
                                "sleep 600 &\necho $! > \"$0.child\"\necho $$ > \"$0.pid\"\nwait\n");
    for (const char* name : {"lpstat", "lp"}) fs::permissions(bin / name, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    return {"PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin")};
  }

  // A FIFO whose reader takes nothing, with room for 4 KiB.
  std::vector<std::string> stalling_device() {
    const fs::path fifo = files.dir() / "drucker.fifo";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(reader, 0);
    EXPECT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    return {"ORVELANT_LPT1=" + fifo.string()};
  }

  // Whether the printout has come to a stand: lp runs, or the FIFO is full.
  bool stalled() const {
    if (GetParam().printer != Printer::device) return fs::exists(files.dir() / "bin" / "lp.pid");
    int waiting = 0;  // a line that does not fit whole waits: the pipe holds a little less
    return ::ioctl(reader, FIONREAD, &waiting) == 0 && waiting > 4096 - 200;
  }

  pid_t pid_in(const std::string& name) const {
    return static_cast<pid_t>(std::stol(read_bytes(files.dir() / "bin" / name)));
  }

  int reader = -1;
};

TEST_P(PrinterStall, AStopEndsTheWaitAtOnce) {
  const Case c = GetParam();
  auto run = launch("pelix", c.printer == Printer::device ? stalling_device()
                                                          : hanging_spooler(c.printer == Printer::spooler_without_output));
  ASSERT_NE(window, 0u);
  const auto before = folder_contents(files.install());
  x->press(XK_F3);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!stalled() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(stalled()) << "the printout never began\n" << run->err();
  std::this_thread::sleep_for(300ms);  // well into the wait
  ASSERT_FALSE(run->wait(0ms)) << "the viewer did not wait for the printer\n" << run->err();

  if (c.stop == Stop::signal)
    run->signal(SIGTERM);
  else
    x->end_server();
  const auto stopped = std::chrono::steady_clock::now();
  const auto code = run->wait(svc::files::printer_time_limit * 2);
  const auto took = std::chrono::steady_clock::now() - stopped;
  ASSERT_TRUE(code) << run->err();
  // At once: well before the printer's time limit, with room for a sanitised
  // program's exit on a busy machine.
  EXPECT_LT(took, svc::files::printer_time_limit / 2) << std::chrono::duration<double>(took).count() << " s";
  if (c.stop == Stop::signal) {
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(messages(*run), std::vector<std::string>{}) << run->err();
  } else {
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(messages(*run),
              std::vector<std::string>{"pelix: Verbindung zum Bildschirm verloren (display connection lost)"})
        << run->err();
  }
  // Nothing of the printout became a file, and the hand-over file is as it was.
  EXPECT_EQ(folder_contents(files.install()), before);
  if (c.printer != Printer::device) {
    const pid_t lp = pid_in("lp.pid"), started_by_lp = pid_in("lp.child");
    std::this_thread::sleep_for(100ms);  // a killed process takes a moment to be reaped
    EXPECT_TRUE(orvelant_test::process_ended(lp)) << "lp still runs";
    EXPECT_TRUE(orvelant_test::process_ended(started_by_lp)) << "what lp started still runs";
    for (const pid_t pid : {lp, started_by_lp})
      if (!orvelant_test::process_ended(pid)) ::kill(pid, SIGKILL);
  }
}

INSTANTIATE_TEST_SUITE_P(, PrinterStall,
                         ::testing::Values(Case{Printer::spooler, Stop::signal}, Case{Printer::spooler, Stop::display_lost},
                                           Case{Printer::spooler_without_output, Stop::signal},
                                           Case{Printer::spooler_without_output, Stop::display_lost},
                                           Case{Printer::device, Stop::signal}, Case{Printer::device, Stop::display_lost}),
                         [](const auto& info) { return case_name(info.param); });

}  // namespace
}  // namespace window_test
