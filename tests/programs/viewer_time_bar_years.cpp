// Every line of the installation's chapters fills the time bar up to the year
// its label names: the year is read off the ruler as the viewer draws it
// (its long marks) and as the installed help explains it (the year of the
// first long mark and the years from one to the next).
#include <regex>
#include <string>
#include <vector>

#include "services/base/cp437.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// The years of a chapter's ruler: x of the first long mark and the pixels
// between two, from the screen; their years from the help.
struct Ruler {
  int first_mark_x = 0, mark_spacing = 0;
  double first_mark_year = 0, years_per_mark = 0;

  double year_at(int x) const { return first_mark_year + (x - first_mark_x) * years_per_mark / mark_spacing; }
  // What one pixel of the bar stands for.
  double step() const { return years_per_mark / mark_spacing; }
};

// A chapter line's record as the viewer reads it.
struct Record {
  int colour = 0, time = 0;
  std::string label;
};

std::vector<Record> records_of(const std::string& name) {
  static const std::regex form(R"re(^(\d+),(-?\d+),"([^"]*)",)re");
  std::vector<Record> records;
  for (const std::string& line : read_lines(fs::path(ORVELANT_DATA_DIR) / name)) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(line, m, form)) << name << ": " << line;
    if (!m.empty()) records.push_back({std::stoi(m[1]), std::stoi(m[2]), svc::cp437_to_utf8(m[3].str())});
  }
  return records;
}

// The long marks of the ruler as the viewer draws it: light grey at a height
// where the short marks do not reach.
std::vector<int> long_marks_on_screen(const Picture& screen) {
  std::vector<int> marks;
  for (int x = 0; x < 320; ++x)
    if (screen.at(x, 147) == 7 && screen.at(x, 182) == 7) marks.push_back(x);
  return marks;
}

// The help's sentences on the long marks, in the order of the chapters.
std::vector<std::pair<double, double>> mark_years_in_help() {
  std::string help;
  for (const std::string& line : read_lines(fs::path(ORVELANT_DATA_DIR) / "Hilfe.hlf"))
    help += svc::cp437_to_utf8(line.substr(1, line.rfind('"') - 1)) + " ";
  help = std::regex_replace(help, std::regex(" +"), " ");
  const std::regex sentence(R"(erste lange Strich für (?:das Jahr )?(\d{4}), jeder weitere für (\d+) Jahre)");
  std::vector<std::pair<double, double>> years;
  for (std::sregex_iterator it(help.begin(), help.end(), sentence), end; it != end; ++it)
    years.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  return years;
}

class ViewerTimeBarYears : public ViewerRun {};

TEST_F(ViewerTimeBarYears, EveryLineStandsAtTheFirstYearOfItsLabel) {
  write_common("EST", 1, 1, 1);
  const Result r = run(KeyScript().snap("ruler.png").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<int> marks = long_marks_on_screen(read_png(out("ruler.png")));
  ASSERT_GE(marks.size(), 3u);
  const auto help_years = mark_years_in_help();
  ASSERT_EQ(help_years.size(), 2u) << "the help explains the ruler of both chapters";

  // The label's first year: "9000 v. Chr. ...", "um 1000 ...", "1918-1920 ...";
  // "vor 1200 ..." names a time before the year.
  const std::regex first_year(R"(^(vor |um )?(\d{4})( v\. Chr\.)?)");
  for (const char* code : {"EST", "LET", "LIT"})
    for (int chapter : {1, 2}) {
      const std::string name = std::string(code) + std::to_string(chapter) + ".TXT";
      SCOPED_TRACE(name);
      const auto& [mark_year, years_per_mark] = help_years[static_cast<std::size_t>(chapter - 1)];
      const Ruler ruler{marks[0], marks[1] - marks[0], mark_year, years_per_mark};
      const std::vector<Record> records = records_of(name);
      ASSERT_FALSE(records.empty());
      // A second chapter closes with its note on the fact sheets, in white
      // like the title; it goes back to the years it names.
      std::size_t events_end = records.size();
      if (chapter == 2) {
        while (events_end > 0 && records[events_end - 1].colour == 15) --events_end;
        EXPECT_LT(events_end, records.size()) << "no closing note";
      }
      int previous_time = 0;
      for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        SCOPED_TRACE(record.label);
        std::smatch m;
        if (!std::regex_search(record.label, m, first_year)) {
          ADD_FAILURE() << "a label begins with its year";
          continue;
        }
        double year = std::stod(m[2]);
        if (m[3].matched) year = -year;
        if (m[1] == "vor ") {
          // The bar's left end, where the ruler shows a year before it.
          EXPECT_EQ(record.time, 0);
          EXPECT_LT(ruler.year_at(0), year);
        } else if (year < ruler.year_at(0)) {
          EXPECT_EQ(record.time, 0) << "before what the ruler reaches, the bar's left end";
        } else {
          EXPECT_NEAR(ruler.year_at(record.time), year, ruler.step()) << "the bar stands at x " << record.time;
        }
        // Reading on, the bar never goes back, but for the closing note.
        if (i < events_end) {
          EXPECT_GE(record.time, previous_time);
          previous_time = record.time;
        }
      }
    }
}

}  // namespace
}  // namespace viewer_test
