// The build's text converter: code page 437 with CR LF, and the line rules of
// chapter, help and introductory files, failing with file and line; and the
// installation's texts as a reader meets them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/unit/unit_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using unit_test::read_bytes;

struct Conversion {
  int exit_code = -1;
  std::string output, errors;
};

class Cp437Text : public ::testing::Test {
 protected:

  Conversion convert(const std::string& kind, const std::string& source) {
    const fs::path src = work / "SRC.TXT", dst = work / "out" / "DST.TXT", err = work / "stderr.txt";
    fs::remove_all(work / "out");
    std::ofstream(src, std::ios::binary) << source;
    const std::string tool = (fs::path(ORVELANT_DATA_DIR) / ".." / ".." / "tools" / "cp437_text").string();
    std::vector<std::string> args = {tool, "--kind", kind, src.string(), dst.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Conversion result;
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.output = fs::exists(dst) ? read_bytes(dst) : "<none>";
    result.errors = read_bytes(err);
    return result;
  }

  unit_test::ScratchFolder scratch_{"orvelant-cp437-text"};
  fs::path work = scratch_.path();
};

const char* const chapter_files[] = {"EST1.TXT", "EST2.TXT", "LET1.TXT", "LET2.TXT", "LIT1.TXT", "LIT2.TXT"};

const std::string title = "Kapitel";  // 7 characters: one the menu's title box holds
const std::string text30 = "\"Drei Wörter hier              \"";  // 30 characters inside the quotes
const std::string text30_cp437 = "\"Drei W\x94rter hier              \"";
// A question of the game, the 38 characters its frame holds.
const std::string question38 = "1201,\"Bischof Albert gründet die Stadt Riga.\"";
const std::string question38_cp437 = "1201,\"Bischof Albert gr\x81ndet die Stadt Riga.\"";

std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

TEST_F(Cp437Text, GoodFilesAreConvertedWithCrLf) {
  struct Case {
    const char* kind;
    std::string source, output;
  };
  const Case cases[] = {
      {"chapter", "15,10,\"1201 Gründung\"," + text30 + "\n7,319,Ohne Anführung," + text30,
       "15,10,\"1201 Gr\x81ndung\"," + text30_cp437 + "\r\n7,319,Ohne Anf\x81hrung," + text30_cp437 + "\r\n"},
      {"chapter", "0,0,\"\"," + text30 + "\r\n", "0,0,\"\"," + text30_cp437 + "\r\n"},
      // The 25 characters a printout gives a label, umlauts counted as one.
      {"chapter", "7,0,\"1918 Unabhängige Republik\"," + text30,
       "7,0,\"1918 Unabh\x84ngige Republik\"," + text30_cp437 + "\r\n"},
      {"help", text30 + "\r\n" + text30 + "\r\n", text30_cp437 + "\r\n" + text30_cp437 + "\r\n"},
      {"intro", "  Ein Titel von genau achtunddreißig Ze.  \n\"Straße mit 35 Zeichen und ² und ß.\"\n\n\"x\"",
       "  Ein Titel von genau achtunddrei\xe1ig Ze.  \r\n\"Stra\xe1" "e mit 35 Zeichen und \xfd und \xe1.\"\r\n\r\n\"x\"\r\n"},
      // The ruler's first and last years.
      {"questions", repeated(question38 + "\n", 4) + "1200,\"Anfang\"\n1950, \"Ende\"",
       repeated(question38_cp437 + "\r\n", 4) + "1200,\"Anfang\"\r\n1950, \"Ende\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const Conversion r = convert(c.kind, c.source);
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(r.output, c.output);
  }
}

// The most lines each kind of file may hold convert.
TEST_F(Cp437Text, FilesAtTheirLineLimitConvert) {
  const std::string good = "7,10,\"Label\"," + text30 + "\n";
  const std::pair<const char*, std::string> cases[] = {
      {"chapter", repeated(good, 2999)},
      {"help", repeated(text30 + "\n", 3000)},
      {"intro", title + "\n" + repeated("x\n", 2999)},
      {"questions", repeated(question38 + "\n", 100)},
  };
  for (const auto& [kind, source] : cases) {
    SCOPED_TRACE(kind);
    const Conversion r = convert(kind, source);
    EXPECT_EQ(r.exit_code, 0) << r.errors;
  }
}

// Every title length up to 38 that is not 4n+1 fits the menu's title box;
// blanks around the title do not count, an umlaut is one character.
TEST_F(Cp437Text, TitlesTheMenusBoxHoldsConvert) {
  const std::string titles[] = {"",  "Ab", "Abc", "Abcd", "Straße", "  Kapitel  ", std::string(8, 'T'),
                                std::string(34, 'T'), std::string(35, 'T'), std::string(36, 'T'),
                                std::string(38, 'T')};
  for (const std::string& t : titles) {
    SCOPED_TRACE(t);
    const Conversion r = convert("intro", t + "\n\"x\"");
    EXPECT_EQ(r.exit_code, 0) << r.errors;
  }
}

TEST_F(Cp437Text, BrokenLinesFailWithFileAndLine) {
  const std::string good = "7,10,\"Label\"," + text30 + "\n";
  const std::string good_questions = repeated(question38 + "\n", 5);
  struct Case {
    const char* kind;
    std::string source;
    int line;
    const char* reason;  // part of the message
  };
  const Case cases[] = {
      {"chapter", good + "16,10,\"L\"," + text30, 2, "colour"},
      {"chapter", "-1,10,\"L\"," + text30, 1, "colour"},
      {"chapter", "x,10,\"L\"," + text30, 1, "colour"},
      {"chapter", "7,320,\"L\"," + text30, 1, "time position"},
      {"chapter", "7,-1,\"L\"," + text30, 1, "time position"},
      // A printout keeps 25 characters of a label; the 26th would be cut off.
      {"chapter", "7,10,\"" + std::string(26, 'a') + "\"," + text30, 1, "label is 26 characters, at most 25"},
      {"chapter", "7,10,\"1791 Verfassung vom 3. Mai\"," + text30, 1, "label is 26"},
      {"chapter", "7,10,\"1208-1227 Eroberung durch Kreuzritter\"," + text30, 1, "label is 37"},
      {"chapter", "7,10,\"L\",\"zu kurz\"", 1, "text is 7"},
      {"chapter", "7,10,L,Drei Wörter hier", 1, "not quoted"},
      // Column 30 of the window touches the key bar.
      {"chapter", "7,10,\"L\",\"" + std::string(30, 'x') + "\"", 1, "no blank in column 30"},
      {"help", text30 + "\n\"" + std::string(29, ' ') + "x\"", 2, "no blank in column 30"},
      {"chapter", good + "7,10,\"L\"", 2, "4 items"},
      {"chapter", good + "7,10,\"L\"," + text30 + ",x", 2, "4 items"},
      {"chapter", good + "\n", 2, "blank line"},
      {"chapter", good + "\n" + good, 2, "blank line"},
      {"chapter", "", 1, "no item"},
      {"chapter", "7,10,\"Preis in €\"," + text30, 1, "code page 437"},
      {"chapter", "7,10,\"L\",\"offen", 1, "quote"},
      {"help", text30 + "\n\"" + std::string(29, 'h') + "\"", 2, "is 29"},
      {"help", "Ohne Anführungszeichen hier xx", 1, "not quoted"},
      {"help", "", 1, "no item"},
      {"intro", std::string(39, 'T'), 1, "title is 39"},
      // Lengths of 4n+1 leave the last character outside the title box,
      // counted without the blanks around the title and in code page 437.
      {"intro", "Titel", 1, "title is 5 characters; a length of 4n+1 leaves its last character outside"},
      {"intro", "  Ein Titel  \n\"x\"", 1, "title is 9"},
      {"intro", "Grüße", 1, "title is 5"},
      {"intro", std::string(37, 'T'), 1, "title is 37"},
      {"intro", "X", 1, "title is 1"},
      {"intro", title + "\n\"" + std::string(36, 'z') + "\"", 2, "36"},
      // The first chapter and the viewer's Enter line must fit 3000 lines.
      {"chapter", repeated(good, 3000), 3000, "more than 2999 records"},
      {"help", repeated(text30 + "\n", 3000) + text30, 3001, "more than 3000 lines"},
      {"intro", title + "\n" + repeated("x\n", 3000), 3001, "more than 3000 lines"},
      // The game's ruler runs from 1200 to 1950; its frame holds 38 characters.
      {"questions", good_questions + "1199,\"Vorher\"", 6, "year \"1199\" is not a number 1200..1950"},
      {"questions", good_questions + "1951,\"Danach\"", 6, "year"},
      {"questions", good_questions + "12O1,\"Tippfehler\"", 6, "year"},
      {"questions", good_questions + "1201,\"" + std::string(39, 'q') + "\"", 6, "question is 39 characters, at most 38"},
      {"questions", good_questions + "1201,\"Bischof Albert gründet Riga an der Düna\"", 6, "question is 39"},
      {"questions", good_questions + "1201,Ohne Anführung", 6, "not quoted"},
      {"questions", good_questions + "1201,\"   \"", 6, "empty"},
      {"questions", good_questions + "1201", 6, "2 items"},
      {"questions", good_questions + "1201,\"a\",\"b\"", 6, "2 items"},
      {"questions", good_questions + "\n" + question38, 6, "blank line"},
      {"questions", repeated(question38 + "\n", 4) + question38, 5, "5 questions, a round asks 6"},
      {"questions", repeated(question38 + "\n", 101), 101, "more than 100 questions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const Conversion r = convert(c.kind, c.source);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.output, "<none>");
    const std::string where = (work / "SRC.TXT").string() + ":" + std::to_string(c.line) + ": ";
    EXPECT_TRUE(r.errors.starts_with(where)) << r.errors;
    EXPECT_NE(r.errors.find(c.reason), std::string::npos) << r.errors;
  }
}

TEST_F(Cp437Text, TheInstallationsTextsPassTheirRules) {
  for (const char* name : chapter_files) {
    SCOPED_TRACE(name);
    const std::string text = read_bytes(fs::path(ORVELANT_DATA_DIR) / name);
    int records = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++records;
    // A chapter a class reads through in one lesson: a second chapter, which
    // tells the occupations and the way back to independence in each country
    // alike, takes the most lines.
    EXPECT_GE(records, 40);
    EXPECT_LE(records, 150);
    EXPECT_EQ(text.find("\n\r\n"), std::string::npos);
    // Colour 13 would make an Enter line, 0 an invisible one.
    EXPECT_EQ(text.find("\n13,"), std::string::npos);
    EXPECT_EQ(text.find("\n0,"), std::string::npos);
    EXPECT_FALSE(text.starts_with("13,") || text.starts_with("0,"));
  }
}

// A line of the window as it reads: its colour (-1 in the help), its label
// (empty in the help) and its text without the blanks that pad it.
struct WindowLine {
  int colour;
  std::string label, text;
};

std::vector<WindowLine> window_lines(const std::string& file, bool chapter) {
  std::vector<WindowLine> lines;
  for (std::size_t at = 0, end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = file.substr(at, end - at);
    const std::size_t close = line.rfind('"'), open = line.rfind('"', close - 1);
    std::string text = line.substr(open + 1, close - open - 1);
    text.erase(text.find_last_not_of(' ') + 1);
    std::string label;
    if (chapter) {
      const std::size_t label_open = line.find('"');
      label = line.substr(label_open + 1, line.find('"', label_open + 1) - label_open - 1);
    }
    lines.push_back({chapter ? std::stoi(line) : -1, label, text});
  }
  return lines;
}

// Figures set as in a German book: thousands with a blank ("10 000"), a
// figure on the line of what follows it, and no sentence that begins with
// one. The date lines (colour 14) are headings, not sentences.
TEST(InstallationTexts, FiguresAreSetAsInPrint) {
  const std::regex five_digits(R"(\d{5})"), figure_at_line_end(R"((^|\s)\d+$)"), figure_after_full_stop(R"([.!?] +\d)");
  std::vector<std::string> names(std::begin(chapter_files), std::end(chapter_files));
  names.push_back("Hilfe.hlf");
  for (const std::string& name : names) {
    const bool chapter = name != "Hilfe.hlf";
    bool sentence_begins = true;
    for (const WindowLine& line : window_lines(read_bytes(fs::path(ORVELANT_DATA_DIR) / name), chapter)) {
      SCOPED_TRACE(name + ": " + line.text);
      if (line.colour == 14) {
        sentence_begins = true;
        continue;
      }
      EXPECT_FALSE(std::regex_search(line.text, five_digits));
      EXPECT_FALSE(std::regex_search(line.text, figure_at_line_end));
      EXPECT_FALSE(std::regex_search(line.text, figure_after_full_stop));
      if (sentence_begins && !line.text.empty()) {
        EXPECT_FALSE(line.text[0] >= '0' && line.text[0] <= '9');
      }
      sentence_begins = line.text.empty() || line.text.find_last_of(".!?") == line.text.size() - 1;
    }
  }
}

// The chapters have no present of their own: no line speaks of "heute", and
// later events are dated. Each second chapter closes with the note on the
// time the menu's fact sheets show, in the words of SINN.TXT.
TEST(InstallationTexts, TheChaptersNameTheTimeOfTheFactSheets) {
  const std::regex today(R"((^|[^A-Za-z])[Hh]eute([^a-z]|$))");
  const std::string time_of_the_sheets = "Stand der ersten Jahre nach der Unabh\x84ngigkeit.";
  auto joined = [](const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += (all.empty() ? "" : " ") + text;
    return all;
  };
  std::vector<std::string> intro;
  for (const WindowLine& line : window_lines(read_bytes(fs::path(ORVELANT_DATA_DIR) / "SINN.TXT"), false))
    intro.push_back(line.text);
  EXPECT_NE(joined(intro).find("Steckbriefe zeigen den " + time_of_the_sheets), std::string::npos) << joined(intro);
  for (const char* name : chapter_files) {
    SCOPED_TRACE(name);
    const std::string file = read_bytes(fs::path(ORVELANT_DATA_DIR) / name);
    std::smatch found;
    EXPECT_FALSE(std::regex_search(file, found, today)) << "at " << found.position(0);  // labels and texts
    if (std::string(name).ends_with("2.TXT")) {
      // The closing lines are white, like the title.
      std::vector<WindowLine> lines = window_lines(file, true);
      std::vector<std::string> note;
      while (!lines.empty() && lines.back().colour == 15) {
        note.insert(note.begin(), lines.back().text);
        lines.pop_back();
      }
      EXPECT_EQ(joined(note), "Die Steckbriefe zeigen den " + time_of_the_sheets);
    }
  }
}

// The year a label or a heading begins with, as the time bar reads it: before
// Christ negative ("9000 v. Chr.", "Um 9000 vor Christus"), and whether the
// time lies before it ("vor 1200", "Vor 1200"), which puts the bar at its left end.
struct Year {
  int value;
  bool before;
};

std::optional<Year> first_year_of(const std::string& text) {
  static const std::regex year(R"(\b([Vv]or )?(\d{4})\b( v\. Chr\.| vor Christus)?)");
  std::smatch m;
  if (!std::regex_search(text, m, year)) return std::nullopt;
  const int value = std::stoi(m[2]);
  return Year{m[3].matched ? -value : value, m[1].matched};
}

// Each record, the lines of one label in a row, opens with its heading: the
// yellow line with its date, after the white title at the top of a chapter.
// Only the white closing note of a second chapter has none. The heading's
// first year is the year the label begins with, where the time bar stands:
// "1941-1944 Holocaust" under "1941 bis 1944", "1919 Landreform" under
// "10. Oktober 1919".
TEST(InstallationTexts, EveryRecordOpensWithAHeadingOfItsLabelsYear) {
  for (const char* name : chapter_files) {
    SCOPED_TRACE(name);
    const std::vector<WindowLine> lines = window_lines(read_bytes(fs::path(ORVELANT_DATA_DIR) / name), true);
    for (std::size_t first = 0, end; first < lines.size(); first = end) {
      const std::string& label = lines[first].label;
      end = first;
      while (end < lines.size() && lines[end].label == label) ++end;
      SCOPED_TRACE(label);
      std::size_t at = first;
      while (at < end && lines[at].colour == 15) ++at;
      if (at == end) {
        EXPECT_EQ(end, lines.size()) << "only the closing note is white throughout";
        continue;
      }
      for (std::size_t i = at + 1; i < end; ++i) EXPECT_NE(lines[i].colour, 14) << "a second heading: " << lines[i].text;
      if (lines[at].colour != 14) {
        ADD_FAILURE() << "the record opens with a text line, not its heading: " << lines[at].text;
        continue;
      }
      const auto label_year = first_year_of(label), heading_year = first_year_of(lines[at].text);
      if (!label_year || !heading_year) {
        ADD_FAILURE() << "no year in the label or in its heading \"" << lines[at].text << "\"";
        continue;
      }
      EXPECT_EQ(label_year->value, heading_year->value) << lines[at].text;
      EXPECT_EQ(label_year->before, heading_year->before) << lines[at].text;
    }
  }
}

}  // namespace
