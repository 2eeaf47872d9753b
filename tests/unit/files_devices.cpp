// Output devices: bytes to the file named by ORVELANT_<DEVICE>, or one
// printout per open..close into the user's documents folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "services/system/files_internal.h"
#include "services/system/host_paths.h"
#include "tests/support/spooler.h"
#include "tests/unit/files_fixture.h"

namespace {

using files_test::failure_of;
namespace fs = files_test::fs;
using files_test::read_bytes;
using files_test::write_bytes;

class Devices : public files_test::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    svc::set_printout_folder("");
    // A home without a documents folder: printouts go into a folder of their own there.
    ::setenv("HOME", home_.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
  }
  // Where a printout file goes by default.
  fs::path printout_folder() const { return home_ / "Das ORVELANT"; }
  void TearDown() override {
    svc::set_printout_folder("");
    TempFolder::TearDown();
  }
  std::vector<fs::path> printouts(const fs::path& folder) const {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
      for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
  // Printouts without a device file go to the default printer when the host has one.
  static bool host_has_printing() { return orvelant_test::spooler_installed(); }

 private:
  unit_test::ClearedVariables desktop_{"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"};
  unit_test::ScratchFolder home_{"orvelant-home"};
};

TEST_F(Devices, DeviceNamesInAnySpellingReachTheirVariable) {
  struct Case {
    const char* name;
    const char* variable;
  };
  const Case cases[] = {{"LPT1", "ORVELANT_LPT1"}, {"lpt1", "ORVELANT_LPT1"}, {"LPT1:", "ORVELANT_LPT1"},
                        {"Lpt2:", "ORVELANT_LPT2"}, {"COM1", "ORVELANT_COM1"}, {"PRN", "ORVELANT_PRN"},
                        {"prn:", "ORVELANT_PRN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = root() / (std::string(c.variable) + ".out");
    ::setenv(c.variable, target.c_str(), 1);
    svc::open_file(c.name, svc::FileMode::output, 1);
    svc::write_line(1, c.name);
    svc::close_file(1);
    ::unsetenv(c.variable);
    EXPECT_EQ(read_bytes(target), std::string(c.name) + "\r\n");
    fs::remove(target);
  }
}

TEST_F(Devices, DeviceFileGetsEveryByteAtOnceAppendedUnchanged) {
  const fs::path target = root() / "drucker.bin";
  write_bytes(target, "vorher\r\n");
  ::setenv("ORVELANT_LPT1", target.c_str(), 1);
  svc::open_file("LPT1", svc::FileMode::output, 1);
  svc::write_line(1, "Dr\x81" "cken \xb3 \x18");
  EXPECT_EQ(read_bytes(target), "vorher\r\nDr\x81" "cken \xb3 \x18\r\n");  // before the close
  svc::write_line(1, 1.0);
  svc::close_file(1);
  EXPECT_EQ(read_bytes(target), "vorher\r\nDr\x81" "cken \xb3 \x18\r\n 1 \r\n");
  EXPECT_TRUE(printouts(printout_folder()).empty());
}

TEST_F(Devices, DeviceFileThatCannotBeOpenedFails) {
  ::setenv("ORVELANT_LPT1", (root() / "fehlt" / "lp0").c_str(), 1);
  EXPECT_EQ(failure_of([] { svc::open_file("LPT1", svc::FileMode::output, 1); }), svc::message::device_unavailable);
}

// Each line the device refuses fails on its own; the device stays open for
// the next line (unlike a file, which is given up).
TEST_F(Devices, DeviceThatRefusesBytesFailsEachWriteAndStaysOpen) {
  ::setenv("ORVELANT_LPT1", "/dev/full", 1);
  svc::open_file("LPT1", svc::FileMode::output, 1);
  EXPECT_EQ(failure_of([] { svc::write_line(1, "Seite"); }), svc::message::device_io_error);
  EXPECT_EQ(failure_of([] { svc::write_line(1, "Seite"); }), svc::message::device_io_error);
  EXPECT_EQ(failure_of([] { svc::open_file("LPT1", svc::FileMode::output, 1); }), svc::message::bad_file_mode);
  svc::close_file(1);
  svc::open_file("LPT1", svc::FileMode::output, 1);
}

class DeviceFifo : public Devices {
 protected:
  void SetUp() override {
    Devices::SetUp();
    ASSERT_EQ(::mkfifo(fifo().c_str(), 0600), 0);
    ::setenv("ORVELANT_LPT1", fifo().c_str(), 1);
  }
  fs::path fifo() const { return root() / "drucker.fifo"; }
  // A reader that takes nothing: open without waiting for a writer, and the
  // pipe made as small as the system allows.
  int open_idle_reader() const {
    const int reader = ::open(fifo().c_str(), O_RDONLY | O_NONBLOCK);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    return reader;
  }
};

TEST_F(DeviceFifo, WithoutAReaderTheDeviceIsNotThere) {
  EXPECT_EQ(failure_of([] { svc::open_file("LPT1", svc::FileMode::output, 1); }), svc::message::device_unavailable);
}

// The program's entry ignores SIGPIPE; here the test does the same.
TEST_F(DeviceFifo, AReaderGoneAwayFailsTheWritesInsteadOfEndingTheProgram) {
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  const int reader = open_idle_reader();
  svc::open_file("LPT1", svc::FileMode::output, 1);
  svc::write_line(1, "eins");
  ::close(reader);
  EXPECT_EQ(failure_of([] { svc::write_line(1, "zwei"); }), svc::message::device_io_error);
  EXPECT_EQ(failure_of([] { svc::write_line(1, "drei"); }), svc::message::device_io_error);
  svc::close_file(1);
  ::sigaction(SIGPIPE, &previous, nullptr);
}

// A printer that takes no more bytes: the printout times out after the
// printer's time limit, and every later line of it fails at once.
TEST_F(DeviceFifo, APrintoutThatIsNotTakenTimesOut) {
  const int reader = open_idle_reader();
  svc::open_file("LPT1", svc::FileMode::output, 1);
  const auto start = std::chrono::steady_clock::now();
  const std::string line(100, 'x');
  std::string failure = "(no failure)";
  int written = 0;
  for (; written < 1000 && failure == "(no failure)"; ++written) failure = failure_of([&] { svc::write_line(1, line); });
  EXPECT_EQ(failure, svc::message::device_timeout);
  EXPECT_LT(written, 1000);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, svc::files::printer_time_limit - std::chrono::milliseconds(100));
  EXPECT_LT(waited, svc::files::printer_time_limit + std::chrono::seconds(2));
  const auto again = std::chrono::steady_clock::now();
  EXPECT_EQ(failure_of([&] { svc::write_line(1, line); }), svc::message::device_timeout);
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(500));
  svc::close_file(1);
  ::close(reader);
}

// A slow printer that goes on taking bytes gets the whole printout, however
// much longer than the time limit that takes.
TEST_F(DeviceFifo, ASlowPrinterThatGoesOnTakingGetsTheWholePrintout) {
  const int reader = open_idle_reader();
  const std::string line(198, 'x');  // 200 bytes with the line end
  constexpr std::size_t lines = 200;  // about 7 s at that pace
  svc::open_file("LPT1", svc::FileMode::output, 1);
  // A kilobyte every fifth of a second, until the printout is closed.
  std::size_t taken = 0;
  std::thread printer([&] {
    char buffer[1024];
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const ssize_t got = ::read(reader, buffer, sizeof buffer);
      if (got == 0) return;
      if (got > 0) taken += static_cast<std::size_t>(got);
    }
  });
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < lines; ++i)
    EXPECT_EQ(failure_of([&] { svc::write_line(1, line); }), "(no failure)") << "line " << i;
  EXPECT_GT(std::chrono::steady_clock::now() - start, svc::files::printer_time_limit);
  svc::close_file(1);
  printer.join();
  EXPECT_EQ(taken, lines * 200);
  ::close(reader);
}

TEST_F(Devices, OtherNamesAreOrdinaryFiles) {
  ::setenv("ORVELANT_LPT1", (root() / "device.out").c_str(), 1);
  fs::create_directory(root() / "Kurs");
  for (const char* name : {"LPT5", "LPT1X", "XLPT1", "LPT", "KURS\\LPT1"}) {
    SCOPED_TRACE(name);
    svc::open_file(name, svc::FileMode::output, 1);
    svc::write_line(1, "x");
    svc::close_file(1);
    EXPECT_EQ(read_bytes(svc::resolve_dos_path(name)), "x\r\n");
  }
  EXPECT_FALSE(fs::exists(root() / "device.out"));
}

// Printing goes to devices only: any other name fails and leaves every file
// of that name as it was.
TEST_F(Devices, DeviceOutputRefusesNamesThatAreNoDevice) {
  const fs::path device_file = root() / "device.out";
  ::setenv("ORVELANT_LPT1", device_file.c_str(), 1);
  write_bytes(root() / "test", "Eigene Datei");
  for (const char* name : {"TEST", "LPT5", "LPT1X", "Q:\\X", "KURS\\LPT1", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(failure_of([&] { svc::open_device_output(name, 1); }), svc::message::device_unavailable);
  }
  EXPECT_EQ(read_bytes(root() / "test"), "Eigene Datei");
  EXPECT_EQ(entries(), std::vector<std::string>{"test"});

  svc::open_device_output("lpt1", 1);
  svc::write_line(1, "gedruckt");
  svc::close_file(1);
  EXPECT_EQ(read_bytes(device_file), "gedruckt\r\n");
}

TEST_F(Devices, EachPrintoutBecomesOneUtf8TextFile) {
  if (host_has_printing()) GTEST_SKIP() << "the host may have a default printer";
  for (int printout = 0; printout < 2; ++printout) {
    svc::open_file("LPT1", svc::FileMode::output, 1);
    svc::write_line(1, "Stra\xe1" "e \x84\x94\x81 \xb3");
    svc::write_line(1, "zweite Zeile");
    EXPECT_TRUE(printouts(printout_folder()).size() == static_cast<std::size_t>(printout));  // not before the close
    svc::close_file(1);
  }
  const std::vector<fs::path> files = printouts(printout_folder());
  ASSERT_EQ(files.size(), 2u);
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    // Ausdruck-YYYYMMDD-HHMMSS-N.txt
    ASSERT_EQ(name.rfind("Ausdruck-", 0), 0u);
    EXPECT_EQ(name.size(), 30u);
    EXPECT_EQ(name.substr(name.size() - 4), ".txt");
    EXPECT_EQ(name[17], '-');
    EXPECT_EQ(read_bytes(file), "Stra\xc3\x9f" "e \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x94\x82\nzweite Zeile\n");
  }
}

TEST_F(Devices, PrintoutFolderIsADosNameCreatedWhenMissing) {
  if (host_has_printing()) GTEST_SKIP() << "the host may have a default printer";
  fs::create_directory(root() / "Kurs");
  svc::set_printout_folder("KURS\\DRUCKE");
  svc::open_file("PRN", svc::FileMode::output, 2);
  svc::write_line(2, "Seite");
  svc::close_file(2);
  ASSERT_EQ(printouts(root() / "Kurs" / "DRUCKE").size(), 1u);
  EXPECT_EQ(read_bytes(printouts(root() / "Kurs" / "DRUCKE")[0]), "Seite\n");
  EXPECT_FALSE(fs::exists(printout_folder()));
}

TEST_F(Devices, UndeliverablePrintoutFailsAndClosesTheNumber) {
  if (host_has_printing()) GTEST_SKIP() << "the host may have a default printer";
  svc::set_printout_folder("NIRGENDS\\DRUCKE");
  svc::open_file("LPT1", svc::FileMode::output, 1);
  svc::write_line(1, "verloren");
  EXPECT_EQ(failure_of([] { svc::close_file(1); }), svc::message::device_unavailable);
  svc::set_printout_folder("");
  svc::open_file("LPT1", svc::FileMode::output, 1);  // the number is free again
  svc::close_file(1);
  EXPECT_EQ(printouts(printout_folder()).size(), 1u);
}

}  // namespace
