// Output devices: bytes to the file named by ORVELANT_<DEVICE>, or one
// printout per open..close into the printout folder.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "services/system/host_paths.h"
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
  }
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
  static bool host_has_printing() { return fs::exists("/usr/bin/lpstat"); }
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
  EXPECT_TRUE(printouts(root() / "Ausdrucke").empty());
}

TEST_F(Devices, DeviceFileThatCannotBeOpenedFails) {
  ::setenv("ORVELANT_LPT1", (root() / "fehlt" / "lp0").c_str(), 1);
  EXPECT_EQ(failure_of([] { svc::open_file("LPT1", svc::FileMode::output, 1); }), svc::message::device_unavailable);
}

TEST_F(Devices, DeviceThatRefusesBytesFailsTheWrite) {
  ::setenv("ORVELANT_LPT1", "/dev/full", 1);
  svc::open_file("LPT1", svc::FileMode::output, 1);
  EXPECT_EQ(failure_of([] { svc::write_line(1, "Seite"); }), svc::message::device_io_error);
  svc::open_file("LPT1", svc::FileMode::output, 1);  // the number was given up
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

TEST_F(Devices, EachPrintoutBecomesOneUtf8TextFile) {
  if (host_has_printing()) GTEST_SKIP() << "the host may have a default printer";
  for (int printout = 0; printout < 2; ++printout) {
    svc::open_file("LPT1", svc::FileMode::output, 1);
    svc::write_line(1, "Stra\xe1" "e \x84\x94\x81 \xb3");
    svc::write_line(1, "zweite Zeile");
    EXPECT_TRUE(printouts(root() / "Ausdrucke").size() == static_cast<std::size_t>(printout));  // not before the close
    svc::close_file(1);
  }
  const std::vector<fs::path> files = printouts(root() / "Ausdrucke");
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
  EXPECT_FALSE(fs::exists(root() / "Ausdrucke"));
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
  EXPECT_EQ(printouts(root() / "Ausdrucke").size(), 1u);
}

}  // namespace
