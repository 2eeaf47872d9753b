// delete_files with DOS wildcards.
#include <algorithm>
#include <vector>

#include "tests/unit/files_fixture.h"

namespace {

using files_test::failure_of;
namespace fs = files_test::fs;

// Runs delete_files on a small folder Kurs and compares what is left with what should be left. The
// folder is rebuilt for each wildcard case, so one deletion cannot affect the next. Failing calls
// are checked by their message, and afterwards the folder must still be complete.
class DeleteFiles : public files_test::TempFolder {
 protected:
  // The base class comes first because root() needs the temporary folder it creates.
  void SetUp() override {
    TempFolder::SetUp();
    make_files();
  }
  // Starts from nothing, since the case before may have deleted some files. Sub.TMP is a folder
  // whose name fits *.TMP, which shows that a matching folder is kept.
  void make_files() {
    fs::remove_all(root() / "Kurs");
    fs::create_directories(root() / "Kurs" / "Sub.TMP");
    for (const char* name : {"CHECK.TMP", "common.tmp", "Zeit.TMP", "LET1.TXT", "LET2.TXT", "LET12.TXT", "README",
                             "A.B.C"})
      files_test::write_bytes(root() / "Kurs" / name, "x");
  }
  std::vector<std::string> left() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root() / "Kurs")) names.push_back(entry.path().filename().string());
    // Directory order is unspecified. Sorting by byte value puts capitals first, so common.tmp
    // comes last in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct Case {
  const char* spec;
  std::vector<std::string> left;  // what stays in Kurs afterwards
};

TEST_F(DeleteFiles, WildcardsMatchCaseInsensitively) {
  // A question mark stands for one character: LET?.TXT takes LET1 and LET2 but leaves LET12, and
  // five of them take CHECK.TMP but neither Zeit.TMP nor common.tmp. README has no extension, yet
  // *.* and README.* both match it, and *.C matches A.B.C across its first dot.
  const Case cases[] = {
      {"KURS\\CHECK.TMP", {"A.B.C", "LET1.TXT", "LET12.TXT", "LET2.TXT", "README", "Sub.TMP", "Zeit.TMP", "common.tmp"}},
      {"kurs/check.tmp", {"A.B.C", "LET1.TXT", "LET12.TXT", "LET2.TXT", "README", "Sub.TMP", "Zeit.TMP", "common.tmp"}},
      {"KURS\\*.TMP", {"A.B.C", "LET1.TXT", "LET12.TXT", "LET2.TXT", "README", "Sub.TMP"}},  // folders stay
      {"KURS\\LET?.TXT", {"A.B.C", "CHECK.TMP", "LET12.TXT", "README", "Sub.TMP", "Zeit.TMP", "common.tmp"}},
      {"KURS\\LET*.TXT", {"A.B.C", "CHECK.TMP", "README", "Sub.TMP", "Zeit.TMP", "common.tmp"}},
      {"KURS\\*", {"Sub.TMP"}},
      {"KURS\\*.*", {"Sub.TMP"}},
      {"KURS\\README.*", {"A.B.C", "CHECK.TMP", "LET1.TXT", "LET12.TXT", "LET2.TXT", "Sub.TMP", "Zeit.TMP", "common.tmp"}},
      {"KURS\\*.C", {"CHECK.TMP", "LET1.TXT", "LET12.TXT", "LET2.TXT", "README", "Sub.TMP", "Zeit.TMP", "common.tmp"}},
      {"KURS\\?????.TMP", {"A.B.C", "LET1.TXT", "LET12.TXT", "LET2.TXT", "README", "Sub.TMP", "Zeit.TMP", "common.tmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    make_files();
    svc::delete_files(c.spec);
    EXPECT_EQ(left(), c.left);
  }
}

// The variable maps drive D to Kurs, so a name straight after the colon is looked up there.
TEST_F(DeleteFiles, ADriveLetterWithoutAFolder) {
  ::setenv("ORVELANT_DRIVE_D", (root() / "Kurs").c_str(), 1);
  svc::delete_files("D:LET*.*");
  EXPECT_FALSE(fs::exists(root() / "Kurs" / "LET1.TXT"));
  EXPECT_TRUE(fs::exists(root() / "Kurs" / "README"));
}

TEST_F(DeleteFiles, NothingMatchingFails) {
  struct Failure {
    const char* spec;
    std::string_view message;
  };
  // A folder that exists without a match gives "file not found"; a missing folder, or drive E with
  // its variable cleared, gives "path not found".
  const Failure cases[] = {
      {"KURS\\FEHLT.TXT", svc::message::file_not_found},
      {"KURS\\*.BAK", svc::message::file_not_found},
      {"KURS\\SUB.TMP", svc::message::file_not_found},  // a folder is no file
      {"KURS\\", svc::message::file_not_found},
      {"NIRGENDS\\*.TMP", svc::message::path_not_found},
      {"E:*.TMP", svc::message::path_not_found},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.spec);
    EXPECT_EQ(failure_of([&] { svc::delete_files(c.spec); }), c.message);
  }
  // The eight files and the folder Sub.TMP are all still there.
  EXPECT_EQ(left().size(), 9u);
}

}  // namespace
