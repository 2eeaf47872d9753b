// The launcher: the installation folder it prepares and the folders it
// refuses, new game (without any spelling of the old hand-over file) or
// continued game, and the arguments it starts the menu program with.
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

// Whether row 1 carries the main screen's heading for Estonia, selected when it opens.
bool shows_estonia_heading(const std::vector<std::string>& grid) {
  return from_column(grid_row(grid, 1), 28) == "ESTLAND";
}

const std::vector<std::string> look = {"1 text @screen.txt", "2 quit"};

using MenuLauncher = MenuRun;

TEST_F(MenuLauncher, FillsThePerUserFolderOnFirstUseAndRefillsMissingFiles) {
  const fs::path data_home = work / "data home";
  const fs::path user_folder = data_home / "orvelant";
  const Result first = run_named("galpenix", look, {}, {"XDG_DATA_HOME=" + data_home.string()});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_TRUE(shows_title(read_lines(out("screen.txt"))));
  const auto installed = file_names(ORVELANT_DATA_DIR);
  EXPECT_EQ(file_names(user_folder), installed);

  // A missing file comes back; a file the user changed is left alone.
  fs::remove(user_folder / installed.front());
  write_bytes(user_folder / installed.back(), "changed");
  const Result second = run_named("galpenix", look, {}, {"XDG_DATA_HOME=" + data_home.string()});
  ASSERT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(file_names(user_folder), installed);
  EXPECT_EQ(read_bytes(user_folder / installed.back()), "changed");
}

// A copy that stopped short (0 bytes, or the file's beginning) is copied
// again; a file the user changed, the hand-over files and the printouts are
// left alone.
TEST_F(MenuLauncher, ACopyThatStoppedShortIsRepaired) {
  const fs::path installed = ORVELANT_DATA_DIR;
  const std::string est1 = read_bytes(installed / "EST1.TXT");
  write_bytes(folder / "START.BGR", "");
  write_bytes(folder / "EST1.TXT", est1.substr(0, 100));
  write_bytes(folder / "LET1.TXT", "1,10,\"Eigene\",\"Zeile\"\r\n");
  write_bytes(folder / "ZEIT.TMP", "");
  fs::create_directories(folder / "Ausdrucke");
  write_bytes(folder / "Ausdrucke" / "Ausdruck-1.txt", "");
  const Result r = run_named("galpenix", look, {folder.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(shows_title(read_lines(out("screen.txt"))));
  EXPECT_TRUE(read_bytes(folder / "START.BGR") == read_bytes(installed / "START.BGR"));  // not 32 KB in a failure
  EXPECT_EQ(read_bytes(folder / "EST1.TXT"), est1);
  EXPECT_EQ(read_bytes(folder / "LET1.TXT"), "1,10,\"Eigene\",\"Zeile\"\r\n");
  EXPECT_EQ(read_bytes(folder / "ZEIT.TMP"), "");
  EXPECT_EQ(read_bytes(folder / "Ausdrucke" / "Ausdruck-1.txt"), "");
}

// A file size limit stands in for a full disk: what was copied is whole,
// the file that did not fit is not there at all, and the next start fills in
// the rest.
TEST_F(MenuLauncher, ACopyOntoAFullDiskLeavesNoPartialFile) {
  const fs::path empty = work / "leer";
  fs::create_directories(empty);
  starter = {orvelant_test::built_program("start_with").string(), "--file-size-limit", "10000", "--"};
  const Result full = run_named("galpenix", look, {empty.string()});
  EXPECT_EQ(full.exit_code, 1);
  EXPECT_NE(full.err.find("Diskette/Festplatte voll"), std::string::npos) << full.err;
  EXPECT_FALSE(fs::exists(empty / "START.BGR"));  // 32007 bytes
  for (const std::string& name : file_names(empty)) {
    EXPECT_FALSE(name.starts_with(".")) << name;
    EXPECT_TRUE(read_bytes(empty / name) == read_bytes(fs::path(ORVELANT_DATA_DIR) / name)) << name;
  }
  starter.clear();
  const Result again = run_named("galpenix", look, {empty.string()});
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(file_names(empty), file_names(ORVELANT_DATA_DIR));
}

// Stored progress is a hand-over file the menu reads (as a country and three
// numbers, its name in any case): a plain start and --continue go on with it
// at the main screen, --new removes it. One the menu could not read would
// stop the menu at every plain start, so that goes and the start is a new
// game; --continue leaves it to the menu, which reports it.
TEST_F(MenuLauncher, APlainStartContinuesWhereProgressIsStoredNewStartsAgain) {
  const std::string readable = "LET\r\n 1 \r\n 1 \r\n 1 \r\n", short_one = "LET\r\n 1 \r\n",
                    not_numbers = "LET\r\n eins \r\n 1 \r\n 1 \r\n";
  enum Outcome { main_screen, title, fatal_report };
  struct Case {
    std::vector<std::string> arguments;
    std::string file_name, contents;  // no file where the name is empty
    Outcome outcome;
    bool kept;
  };
  const Case cases[] = {
      {{}, "COMMON.TMP", readable, main_screen, true},
      {{"--continue"}, "COMMON.TMP", readable, main_screen, true},
      {{}, "common.tmp", readable, main_screen, true},
      {{"--new"}, "COMMON.TMP", readable, title, false},
      {{"--new"}, "Common.Tmp", readable, title, false},
      {{}, "", "", title, false},
      {{"--continue"}, "", "", title, false},
      {{}, "COMMON.TMP", short_one, title, false},
      {{}, "COMMON.TMP", not_numbers, title, false},
      {{"--continue"}, "COMMON.TMP", not_numbers, fatal_report, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments) + " " + c.file_name + " " + testing::PrintToString(c.contents));
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".TMP" || entry.path().extension() == ".tmp" ||
          entry.path().extension() == ".Tmp")
        fs::remove(entry.path());
    if (!c.file_name.empty()) write_bytes(folder / c.file_name, c.contents);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back(folder.string());
    const Result r = run_named("galpenix", look, arguments);
    EXPECT_EQ(r.exit_code, c.outcome == fatal_report ? 255 : 0) << r.err;
    const auto grid = read_lines(out("screen.txt"));
    EXPECT_EQ(shows_estonia_heading(grid), c.outcome == main_screen);
    EXPECT_EQ(shows_title(grid), c.outcome == title);
    const fs::path file = folder / (c.file_name.empty() ? "COMMON.TMP" : c.file_name);
    EXPECT_EQ(fs::exists(file), c.kept);
    if (c.kept) {
      EXPECT_EQ(read_bytes(file), c.contents);
    }
    const bool removed_unreadable = !c.kept && !c.file_name.empty() && c.contents != readable;
    EXPECT_EQ(r.err.find("ist unlesbar, ein neues Spiel beginnt") != std::string::npos, removed_unreadable) << r.err;
  }
}

// --new --skip-intro begins a new game at the main screen: whatever was
// stored (readable, damaged, or under another spelling of the name) gives way
// to the start values the menu begins a game with, the first country and
// 1, 1, 1, so the menu opens on its main screen with no title before it.
TEST_F(MenuLauncher, ANewGameWithoutTheIntroductionOpensAtTheMainScreen) {
  const struct {
    std::string file_name, contents;  // no file where the name is empty
  } cases[] = {
      {"", ""},
      {"COMMON.TMP", "LIT\r\n 2 \r\n 2 \r\n 1 \r\n"},
      {"common.tmp", "LET\r\n 1 \r\n 1 \r\n 1 \r\n"},
      {"COMMON.TMP", "LET\r\n eins \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name + " " + testing::PrintToString(c.contents));
    if (!c.file_name.empty()) write_bytes(folder / c.file_name, c.contents);
    const Result r =
        run_named("galpenix", {"0.5 text @first.txt", "1 quit"}, {"--new", "--skip-intro", folder.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto grid = read_lines(out("first.txt"));
    EXPECT_TRUE(shows_estonia_heading(grid));
    EXPECT_FALSE(shows_title(grid));
    // One hand-over file, under the programs' own spelling.
    std::vector<std::string> hand_over_files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (name == "COMMON.TMP") hand_over_files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(hand_over_files, std::vector<std::string>{"COMMON.TMP"});
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
  }
}

// The folder reaches the menu program as one argument: blanks and characters
// a command interpreter would act on are only part of the name.
TEST_F(MenuLauncher, AFolderNameIsNeverCommandSyntax) {
  const fs::path odd = work / "mein kurs; touch GEHACKT & $(touch GEHACKT2) | x";
  copy_installation(odd, folder);
  write_bytes(odd / "COMMON.TMP", common_bytes("EST", 1, 1, 1));
  const Result r = run_named("galpenix", look, {"--continue", odd.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(shows_estonia_heading(read_lines(out("screen.txt"))));
  EXPECT_FALSE(fs::exists(work / "GEHACKT"));
  EXPECT_FALSE(fs::exists(work / "GEHACKT2"));
  EXPECT_FALSE(fs::exists(odd / "GEHACKT"));
}

// The printer port travels on the tail through the menu program to the
// viewer, which prints there.
TEST_F(MenuLauncher, ThePrinterReachesTheViewer) {
  write_common("EST", 1, 1, 1);
  const fs::path com2 = work / "com2.txt", lpt1 = work / "lpt1.txt";
  const Result r = run_named("galpenix", {"1 key Enter", "3 key F3", "6 quit"},
                             {"--continue", "--printer", "com2", folder.string()},
                             {"ORVELANT_COM2=" + com2.string(), "ORVELANT_LPT1=" + lpt1.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(read_bytes(com2).empty());
  EXPECT_TRUE(read_bytes(lpt1).empty());
}

// Each refusal in German and English, like the help.
TEST_F(MenuLauncher, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::string message;
  };
  const Case cases[] = {
      {{"--printer", "LPT9"}, 2,
       "unbekannter Drucker 'LPT9', LPT1 bis LPT4 oder COM1 bis COM4 (unknown printer device 'LPT9', LPT1-LPT4 or "
       "COM1-COM4)"},
      {{"--printer", "PRN1"}, 2,
       "unbekannter Drucker 'PRN1', LPT1 bis LPT4 oder COM1 bis COM4 (unknown printer device 'PRN1', LPT1-LPT4 or "
       "COM1-COM4)"},
      {{"--printer"}, 2,
       "--printer braucht ein Ger\u00e4t, LPT1 bis LPT4 oder COM1 bis COM4 (--printer needs a device, LPT1-LPT4 or "
       "COM1-COM4)"},
      {{"--colour"}, 2, "unbekannte Option '--colour' (unknown option '--colour')"},
      {{"--new", "--continue"}, 2,
       "--continue und --new schlie\u00dfen einander aus (--continue and --new exclude each other)"},
      {{"a", "b"}, 2, "nur ein Verzeichnis ist m\u00f6glich (only one folder may be given)"},
      {{"--skip-intro"}, 2, "--skip-intro nur zusammen mit --new (--skip-intro only together with --new)"},
      {{"--continue", "--skip-intro"}, 2,
       "--skip-intro nur zusammen mit --new (--skip-intro only together with --new)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Result r = run_named("galpenix", look, c.arguments);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.err, "galpenix: " + c.message + "\n(galpenix --help)\n");
    EXPECT_FALSE(fs::exists(out("screen.txt")));
  }
  const Result r = run_named("galpenix", look, {"no such folder"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("no such folder gibt es nicht (does not exist)"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(out("screen.txt")));
}

TEST_F(MenuLauncher, HelpInGermanAndEnglish) {
  const Result r = run_named("galpenix", {}, {"--help"});
  ASSERT_EQ(r.exit_code, 0);
  for (const char* text :
       {"Aufruf: galpenix", "Usage: galpenix", "--continue", "--new", "--skip-intro", "--printer", "--version",
        "COMMON.TMP"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST_F(MenuLauncher, VersionIsTheProjectsOwn) {
  const Result r = run_named("galpenix", {}, {"--version"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "galpenix (Das ORVELANT) " ORVELANT_VERSION "\n");
}

// The programs get the folder in capitals and code page 437 and find its parts
// without regard to case, so a folder beside another that differs only in
// case, or in characters code page 437 lacks, would quietly be swapped for it;
// a backslash would split it. The launcher refuses such a folder and touches
// nothing; a folder the programs do find works.
TEST_F(MenuLauncher, TheLauncherRefusesAFolderTheProgramsWouldMistake) {
  struct Case {
    std::vector<std::string> siblings;  // created beside each other, the first one used
    bool starts;
  };
  const Case cases[] = {
      {{"kurs", "Kurs"}, false},
      {{"Kurs", "KURS"}, false},
      {{"\u65e5\u672c", "\u4e2d\u56fd"}, false},  // both "??" in code page 437
      {{"a\\b"}, false},
      {{"KURS", "kurs"}, false},  // the capitals of the tail could stand for either
      {{"Kurs", "kurse"}, true},
      {{"Kurs"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.siblings.front());
    const fs::path parent = work / "geschwister";
    fs::remove_all(parent);
    for (const auto& name : c.siblings) fs::create_directories(parent / name);
    const fs::path chosen = parent / c.siblings.front();
    copy_installation(chosen, folder);
    write_bytes(chosen / "COMMON.TMP", common_bytes("LET", 1, 1, 1));
    const Result r = run_named("galpenix", {"1 text @screen.txt", "2 quit"}, {"--continue", chosen.string()});
    if (c.starts) {
      ASSERT_EQ(r.exit_code, 0) << r.err;
      EXPECT_TRUE(shows_main_screen(read_lines(out("screen.txt"))));
      EXPECT_TRUE(fs::exists(chosen / "CHECK.TMP"));
    } else {
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_NE(r.err.find(chosen.string()), std::string::npos) << r.err;
      EXPECT_FALSE(fs::exists(out("screen.txt")));
      for (const auto& name : c.siblings) EXPECT_FALSE(fs::exists(parent / name / "CHECK.TMP")) << name;
    }
    for (const auto& name : c.siblings) {
      if (name != c.siblings.front()) {
        EXPECT_TRUE(fs::is_empty(parent / name)) << name;
      }
    }
    EXPECT_EQ(read_bytes(chosen / "COMMON.TMP"), common_bytes("LET", 1, 1, 1));
  }
}

// A new game is one whatever case the old hand-over file's name is in, and
// however many spellings of it there are.
TEST_F(MenuLauncher, ANewGameFromTheLauncherRemovesEverySpellingOfTheHandOverFile) {
  const std::vector<std::vector<std::string>> spellings = {{"common.tmp"}, {"COMMON.TMP", "common.tmp", "Common.Tmp"}};
  for (const auto& names : spellings) {
    SCOPED_TRACE(names.size());
    for (const auto& name : names) write_bytes(folder / name, common_bytes("LET", 1, 1, 1));
    const Result r = run_named("galpenix", {"1 text @screen.txt", "2 quit"}, {"--new", folder.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(shows_title(read_lines(out("screen.txt"))));
    for (const auto& name : names) EXPECT_FALSE(fs::exists(folder / name)) << name;
  }
}

// A folder named like the hand-over file is none the programs made: a new
// game moves it aside whole (to the first free name), says so and starts;
// --continue leaves it where it is (to the menu it is no hand-over file).
TEST_F(MenuLauncher, AFolderNamedLikeTheHandOverFileIsMovedAsideWhole) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> taken;  // names beside it that are already there
    std::string moved_to;            // empty: left where it is
  };
  const Case cases[] = {
      {{}, {}, "COMMON.TMP.beiseite"},
      {{"--new"}, {}, "COMMON.TMP.beiseite"},
      {{"--new"}, {"COMMON.TMP.beiseite", "COMMON.TMP.beiseite-2"}, "COMMON.TMP.beiseite-3"},
      {{"--continue"}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments) + " " + c.moved_to);
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with("COMMON.TMP")) fs::remove_all(entry.path());
    fs::create_directories(folder / "COMMON.TMP" / "innen");
    write_bytes(folder / "COMMON.TMP" / "Notiz.txt", "meins\n");
    for (const std::string& name : c.taken) write_bytes(folder / name, "schon da\n");
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back(folder.string());
    const Result r = run_named("galpenix", look, arguments);
    const fs::path kept = folder / (c.moved_to.empty() ? "COMMON.TMP" : c.moved_to);
    EXPECT_EQ(read_bytes(kept / "Notiz.txt"), "meins\n");
    EXPECT_TRUE(fs::is_directory(kept / "innen"));
    for (const std::string& name : c.taken) EXPECT_EQ(read_bytes(folder / name), "schon da\n") << name;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(shows_title(read_lines(out("screen.txt"))));
    if (c.moved_to.empty()) continue;
    EXPECT_FALSE(fs::exists(folder / "COMMON.TMP"));
    EXPECT_NE(r.err.find("galpenix: COMMON.TMP ist ein Ordner und kein Spielstand; er hei\u00dft jetzt " + c.moved_to +
                         ", und nichts darin ist gel\u00f6scht."),
              std::string::npos)
        << r.err;
  }
}

// A hand-over file of gigabytes (sparse, so it takes no room on the disk)
// is not read whole by a plain start, under a memory limit far below its
// size: it is unreadable, so the start is a new game. AddressSanitizer
// cannot run under a memory limit, so this runs the programs built without it.
TEST_F(MenuLauncher, AHugeHandOverFileIsNotReadWhole) {
  const std::optional<fs::path> launcher = orvelant_test::plain_program("galpenix");
  if (!launcher) GTEST_SKIP() << "needs the programs built without sanitizers (ORVELANT_PLAIN_BIN_DIR)";
  write_bytes(folder / "COMMON.TMP", "");
  fs::resize_file(folder / "COMMON.TMP", std::uintmax_t{8} << 30);
  starter = {orvelant_test::built_program("start_with").string(), "--memory-limit", std::to_string(256 << 20), "--"};
  const Result r = run_named(launcher->string(), look, {folder.string()});
  EXPECT_EQ(r.exit_code, 0) << r.err.substr(0, 400);
  EXPECT_TRUE(shows_title(read_lines(out("screen.txt"))));
  EXPECT_NE(r.err.find("ist unlesbar, ein neues Spiel beginnt"), std::string::npos) << r.err.substr(0, 400);
  EXPECT_FALSE(fs::exists(folder / "COMMON.TMP"));
}

}  // namespace
}  // namespace menu_test
