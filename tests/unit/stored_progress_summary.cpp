// The line the page shows of a stored game before it asks whether to go on.
#include <optional>
#include <string>

#include "launcher/stored_progress.h"
#include "tests/unit/files_fixture.h"

namespace {

using namespace files_test;  // fs, write_bytes

class StoredProgress : public files_test::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    fs::create_directory(root() / "kurs");
  }
  std::string install_path() const { return (root() / "kurs").string() + "/"; }
};

TEST_F(StoredProgress, SaysWhatWasReadAndPlayed) {
  struct Case {
    const char* common;
    const char* summary;
  };
  const Case cases[] = {
      {"EST\r\n 1 \r\n 1 \r\n 1 \r\n", "Estland gelesen"},
      {"EST\r\n 2 \r\n 1 \r\n 1 \r\n", "Estland gelesen und gespielt"},
      {"LET\r\n 2 \r\n 1 \r\n 1 \r\n", "Estland gelesen und gespielt, Lettland gelesen"},
      {"LIT\r\n 2 \r\n 2 \r\n 1 \r\n", "Estland gelesen und gespielt, Lettland gelesen und gespielt, Litauen gelesen"},
      {"EST\r\n 1 \r\n 1 \r\n 2 \r\n", "Estland gelesen, Litauen gelesen und gespielt"},
      {"LET\r\n 0 \r\n 0 \r\n 0 \r\n", "Lettland gelesen"},
      {"\r\n 1 \r\n 1 \r\n 1 \r\n", "Noch kein Land gelesen"},
      {"EST\r\nkaputt\r\n", "Der Spielstand l\u00e4sst sich nicht lesen"},
      {"", "Der Spielstand l\u00e4sst sich nicht lesen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.common);
    write_bytes(root() / "kurs" / "COMMON.TMP", c.common);
    EXPECT_EQ(launcher::stored_progress_summary(install_path()), std::optional<std::string>(c.summary));
  }
}

TEST_F(StoredProgress, NothingWithoutAHandOverFile) {
  EXPECT_EQ(launcher::stored_progress_summary(install_path()), std::nullopt);
  write_bytes(root() / "kurs" / "CHECK.TMP", "COMMON.TMP\r\n");
  EXPECT_EQ(launcher::stored_progress_summary(install_path()), std::nullopt);
}

// Twins of the name that the programs refuse are a game they cannot read,
// not none: the question comes, and nothing is dropped unasked.
TEST_F(StoredProgress, TwinsOfTheNameAreAGameThatCannotBeRead) {
  write_bytes(root() / "kurs" / "Common.tmp", "EST\r\n 2 \r\n 1 \r\n 1 \r\n");
  write_bytes(root() / "kurs" / "common.TMP", "LET\r\n 1 \r\n 1 \r\n 1 \r\n");
  EXPECT_EQ(launcher::stored_progress_summary(install_path()),
            std::optional<std::string>("Der Spielstand l\u00e4sst sich nicht lesen"));
}

// A hand-over file as large as the programs ever write is read, and one a
// byte larger is not read at all, whatever its items.
TEST_F(StoredProgress, AFileLargerThanAnyHandOverFileIsNotRead) {
  const std::string items = "EST\r\n 1 \r\n 1 \r\n 1 \r\n";
  const std::size_t limit = 64 * 1024;
  struct Case {
    std::size_t size;
    const char* summary;
  };
  const Case cases[] = {
      {limit, "Estland gelesen"},
      {limit + 1, "Der Spielstand l\u00e4sst sich nicht lesen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    write_bytes(root() / "kurs" / "COMMON.TMP", items + std::string(c.size - items.size(), 'x'));
    EXPECT_EQ(launcher::stored_progress_summary(install_path()), std::optional<std::string>(c.summary));
  }
}

}  // namespace
