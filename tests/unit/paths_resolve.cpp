// DOS names resolved against the host folders.
#include <cstdlib>

#include "services/runtime/service_reset.h"
#include "services/system/host_paths.h"
#include "tests/unit/files_fixture.h"

namespace {

using files_test::failure_of;
namespace fs = files_test::fs;

// Without "." and "..", and without a trailing separator.
std::string normal(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

struct Case {
  const char* dos_name;
  const char* host_path;  // relative to the test folder; nullptr when it must fail
  std::string_view failure = {};
};

class ResolveDosPath : public files_test::TempFolder {
 protected:
  void expect_resolved(const Case& c) const {
    SCOPED_TRACE(c.dos_name);
    if (c.host_path == nullptr) {
      EXPECT_EQ(failure_of([&] { svc::resolve_dos_path(c.dos_name); }), c.failure);
    } else {
      EXPECT_EQ(normal(svc::resolve_dos_path(c.dos_name)), normal(root() / c.host_path));
    }
  }

  void SetUp() override {
    TempFolder::SetUp();
    fs::create_directories(root() / "Kurs" / "Daten");
    fs::create_directories(root() / "twin");
    for (const char* file : {"Kurs/Daten/Common.tmp", "Kurs/Lies.TXT", "twin/EXACT", "twin/exact", "twin/Zwei",
                             "Kurs/K\xc3\xbcrbis.txt"})
      files_test::write_bytes(root() / file, "x");
  }
};

TEST_F(ResolveDosPath, ComponentsResolveWithoutRegardToCase) {
  // The drive folder is given with a trailing slash, as a user might.
  ::setenv("ORVELANT_DRIVE_D", ((root() / "Kurs").string() + "/").c_str(), 1);
  const std::string absolute_lies = (root() / "KURS" / "LIES.TXT").string();
  const Case cases[] = {
      {"KURS\\DATEN\\COMMON.TMP", "Kurs/Daten/Common.tmp"},
      {"kurs/daten/common.tmp", "Kurs/Daten/Common.tmp"},
      {"Kurs\\DATEN/COMMON.TMP", "Kurs/Daten/Common.tmp"},
      {"KURS\\\\DATEN\\", "Kurs/Daten"},
      {".\\KURS\\..\\KURS\\LIES.TXT", "Kurs/Lies.TXT"},
      {"", ""},
      {"KURS\\NEU.TXT", "Kurs/NEU.TXT"},  // a new name keeps the case given
      {"kurs\\neu.txt", "Kurs/neu.txt"},
      {"D:\\DATEN\\COMMON.TMP", "Kurs/Daten/Common.tmp"},
      {"d:daten", "Kurs/Daten"},
      {"D:\\", "Kurs"},
      {"D:\\..\\..\\LIES.TXT", "Kurs/Lies.TXT"},  // ".." stops at the drive's folder
      {"twin\\exact", "twin/exact"},  // an exact match wins
      {"TWIN\\EXACT", "twin/EXACT"},
      {"TWIN\\Exact", nullptr, svc::message::path_not_found},  // two in other case, neither exact
      {"TWIN\\ZWEI", "twin/Zwei"},
      {"KURS\\K\x9aRBIS.TXT", "Kurs/K\xc3\xbcrbis.txt"},  // an umlaut in the other case
      {"KURS\\\x84PFEL.TXT", "Kurs/\xc3\xa4PFEL.TXT"},    // new names become UTF-8
      {absolute_lies.c_str(), "Kurs/Lies.TXT"},
      {"KURS\\FEHLT\\X.TXT", nullptr, svc::message::path_not_found},
      {"FEHLT\\", nullptr, svc::message::path_not_found},
      {"KURS\\LIES.TXT\\X", nullptr, svc::message::path_not_found},
      {"E:\\X", nullptr, svc::message::path_not_found},
      {"E:", nullptr, svc::message::path_not_found},
  };
  for (const Case& c : cases) expect_resolved(c);
}

// A folder named alike by two entries is no folder the programs may guess:
// the tail arrives in capitals and code page 437.
TEST_F(ResolveDosPath, AFolderTwoEntriesNameAlikeIsNotFound) {
  for (const char* folder : {"x/Kurs", "x/KURS", "x/kurs\xe2\x82\xac", "x/kurs\xd0\x96", "y/Kurs", "y/Kurse"})
    fs::create_directories(root() / folder);
  files_test::write_bytes(root() / "x/Kurs/COMMON.TMP", "x");
  const Case cases[] = {
      {"X\\KURS\\COMMON.TMP", nullptr, svc::message::path_not_found},
      {"x\\Kurs\\COMMON.TMP", nullptr, svc::message::path_not_found},  // an exact match is no help
      {"X\\KURS\\", nullptr, svc::message::path_not_found},
      {"X\\KURS?\\COMMON.TMP", nullptr, svc::message::path_not_found},  // € and Ж are both "?"
      {"Y\\KURS\\COMMON.TMP", "y/Kurs/COMMON.TMP"},
      {"Y\\KURSE\\", "y/Kurse"},
  };
  for (const Case& c : cases) expect_resolved(c);
}

// Case twins of a file and no exact spelling: which one a folder lists first
// is up to the file system, so the name is refused for reading and writing
// alike, and neither twin changes. The twins are made in both orders, since
// some file systems list in the order of making.
TEST_F(ResolveDosPath, CaseTwinsOfAFileWithoutTheExactSpellingAreRefused) {
  const char* orders[][2] = {{"Common.tmp", "common.TMP"}, {"common.TMP", "Common.tmp"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0]);
    const fs::path folder = root() / "twins";
    fs::remove_all(folder);
    fs::create_directory(folder);
    for (const char* twin : order) files_test::write_bytes(folder / twin, std::string(twin) + "\r\n");
    EXPECT_EQ(failure_of([] { svc::resolve_dos_path("TWINS\\COMMON.TMP"); }), svc::message::path_not_found);
    EXPECT_EQ(failure_of([] { svc::open_file("TWINS\\COMMON.TMP", svc::FileMode::input, 2); }),
              svc::message::path_not_found);
    EXPECT_EQ(failure_of([] { svc::open_file("TWINS\\COMMON.TMP", svc::FileMode::output, 5); }),
              svc::message::path_not_found);
    svc::close_all_files();
    for (const char* twin : order) EXPECT_EQ(files_test::read_bytes(folder / twin), std::string(twin) + "\r\n");

    // The exact spelling is still found among them.
    files_test::write_bytes(folder / "COMMON.TMP", "genau\r\n");
    EXPECT_EQ(normal(svc::resolve_dos_path("TWINS\\COMMON.TMP")), normal(folder / "COMMON.TMP"));
    EXPECT_EQ(normal(svc::resolve_dos_path("twins\\Common.tmp")), normal(folder / "Common.tmp"));
  }
}

// The folders found are kept from one program of a chain to the next; a
// folder renamed in between, to any spelling the name still fits, is found
// again, and so are its files, old and new, while a folder gone for good is
// not found at all.
TEST_F(ResolveDosPath, AFolderRenamedBetweenTwoProgramsIsFoundUnderItsNewName) {
  ::setenv("ORVELANT_DRIVE_D", root().c_str(), 1);
  EXPECT_EQ(normal(svc::resolve_dos_path("D:\\KURS\\DATEN\\COMMON.TMP")), normal(root() / "Kurs/Daten/Common.tmp"));
  EXPECT_EQ(normal(svc::resolve_dos_path("D:\\KURS\\NEU.TMP")), normal(root() / "Kurs/NEU.TMP"));
  struct Rename {
    const char* from;
    const char* to;
    const char* daten;  // where the inner folder is then
  };
  const Rename renames[] = {
      {"Kurs", "KURS", "KURS/Daten"}, {"KURS/Daten", "KURS/daten", "KURS/daten"}, {"KURS", "kurs", "kurs/daten"}};
  for (const Rename& rename : renames) {
    SCOPED_TRACE(rename.to);
    fs::rename(root() / rename.from, root() / rename.to);
    svc::reset_services();  // the next program of the chain
    const fs::path daten = root() / rename.daten;
    EXPECT_EQ(normal(svc::resolve_dos_path("D:\\KURS\\DATEN\\COMMON.TMP")), normal(daten / "Common.tmp"));
    EXPECT_EQ(normal(svc::resolve_dos_path("D:\\KURS\\DATEN\\NEU.TMP")), normal(daten / "NEU.TMP"));
    EXPECT_EQ(normal(svc::resolve_dos_path("D:\\KURS\\LIES.TXT")), normal(daten.parent_path() / "Lies.TXT"));
    EXPECT_EQ(normal(svc::resolve_dos_path("D:\\KURS\\DATEN\\")), normal(daten));
  }
  fs::rename(root() / "kurs", root() / "anders");
  svc::reset_services();
  EXPECT_EQ(failure_of([] { svc::resolve_dos_path("D:\\KURS\\DATEN\\COMMON.TMP"); }), svc::message::path_not_found);
  EXPECT_EQ(failure_of([] { svc::resolve_dos_path("D:\\KURS\\NEU.TMP"); }), svc::message::path_not_found);
}

TEST_F(ResolveDosPath, NameFromTheCommandTailOpensAFileInAMixedCaseFolder) {
  // The tail arrives upper-cased; the installation folder on the host is not.
  ::setenv("ORVELANT_DRIVE_D", root().c_str(), 1);
  svc::open_file("D:\\KURS\\DATEN\\COMMON.TMP", svc::FileMode::input, 1);
  std::string item;
  svc::read_item(1, item);
  EXPECT_EQ(item, "x");
}

}  // namespace
