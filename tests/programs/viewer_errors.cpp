// Faulty installations: the fatal error report for broken chapter and help
// files, and after a printout the skipped step instead.
#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class ViewerErrors : public ViewerRun {};

const std::string illegal_call = "Funktionsaufruf unzulässig";
const std::string past_end = "Eingabe über das Ende der Datei hinaus";
const std::string not_found = "Datei nicht gefunden";
const std::string out_of_range = "Index außerhalb des definierten Bereichs";

TEST_F(ViewerErrors, BrokenFilesEndInTheFatalErrorReport) {
  struct Case {
    const char* name;
    std::string common;
    std::string chapter;  // LET1.TXT; LET2.TXT is removed
    bool remove_help;
    std::vector<const char*> keys;
    std::string message;
  };
  const std::string good = record(7, 10, "eins", padded("eins")) + record(7, 20, "zwei", padded("zwei"));
  std::string long_chapter;
  for (int n = 0; n < 3000; ++n) long_chapter += record(7, 1, "x", padded("x"));
  const Case cases[] = {
      {"a colour of 16", common_bytes("LET", 1, 1, 1), record(16, 10, "a", padded("a")) + good, false, {}, illegal_call},
      {"a label of 41 characters", common_bytes("LET", 1, 1, 1), good + record(7, 30, std::string(41, 'x'), padded("c")),
       false, {"Down", "Down"}, illegal_call},
      {"a missing item at the end", common_bytes("LET", 1, 1, 1), good + "7,30,\"drei\"\r\n", false, {}, past_end},
      {"a blank line after the last record", common_bytes("LET", 1, 1, 1), good + "\r\n", false, {}, past_end},
      {"an empty chapter file", common_bytes("LET", 1, 1, 1), "", false, {}, past_end},
      {"a missing help file", common_bytes("LET", 1, 1, 1), good, true, {}, not_found},
      {"a missing second chapter", common_bytes("LET", 1, 2, 1), good, false, {}, not_found},
      {"more than 3000 lines with the Enter line", common_bytes("LET", 1, 1, 1), long_chapter, false, {}, out_of_range},
      {"a hand-over file of three items", "LET\r\n 1 \r\n 1 \r\n", good, false, {}, past_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(folder / "COMMON.TMP", c.common);
    write_bytes(folder / "LET1.TXT", c.chapter);
    fs::remove(folder / "LET2.TXT");
    if (c.remove_help) fs::remove(folder / "Hilfe.hlf");
    KeyScript script;
    for (const char* key : c.keys) script.key(key);
    script.wait(1);
    const Result r = run(script.key("Space").quit());
    EXPECT_EQ(r.exit_code, 255) << r.err;
    EXPECT_TRUE(r.err.starts_with(c.message + " in Modul PELIX    an Adresse ")) << r.err;
    EXPECT_NE(r.err.find("Beliebige Taste zum Fortfahren drücken"), std::string::npos) << r.err;
    if (c.remove_help) write_bytes(folder / "Hilfe.hlf", read_bytes(fs::path(ORVELANT_DATA_DIR) / "Hilfe.hlf"));
  }
}

// Memory that runs out (a 40 MB help line under a 64 MB limit) ends like any
// other failure. AddressSanitizer cannot run under a memory limit, so this
// runs the viewer built without it.
TEST_F(ViewerErrors, MemoryThatRunsOutEndsInTheFatalErrorReport) {
  const std::optional<fs::path> viewer = orvelant_test::plain_program("pelix");
  if (!viewer) GTEST_SKIP() << "needs the programs built without sanitizers (ORVELANT_PLAIN_BIN_DIR)";
  write_common("EST", 1, 1, 1);
  write_bytes(folder / "Hilfe.hlf", std::string(40 << 20, 'x'));
  starter = {orvelant_test::built_program("start_with").string(), "--memory-limit", std::to_string(64 << 20), "--"};
  const Result r = run_program(viewer->string(), KeyScript().key("Space").quit(), headless().install_tail());
  EXPECT_EQ(r.exit_code, 255) << r.err;
  EXPECT_TRUE(r.err.starts_with("Nicht genügend Speicher in Modul PELIX    an Adresse ")) << r.err.substr(0, 200);
  EXPECT_NE(r.err.find("Beliebige Taste zum Fortfahren drücken"), std::string::npos);
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
}

// After a printout the failing step is left out: the label row keeps its
// previous label, a text is written in the colour set before.
TEST_F(ViewerErrors, AfterAPrintoutTheFailingStepIsLeftOut) {
  write_common("EST", 1, 1, 1);
  std::string chapter;
  for (int n = 1; n <= 20; ++n) {
    const int colour = n == 18 ? 16 : 4;
    const std::string label = n == 3 ? std::string(41, 'x') : "Label " + std::to_string(n);
    chapter += record(n == 17 ? 10 : colour, 10 * n, label, padded("Zeile " + std::to_string(n)));
  }
  write_bytes(folder / "EST1.TXT", chapter);
  const Result r = run(KeyScript()
                           .key("F3")
                           .key("Down", 2)
                           .snap("label.png")
                           .text("label.txt")
                           .key("Down", 15)
                           .snap("colour.png")
                           .text("colour.txt")
                           .key("Esc")
                           .quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(cells(read_lines(out("label.txt")), 25, 1, 40), "Label 2" + std::string(33, ' '));
  // The time bar is a step of its own and follows line 3.
  const Picture label = read_png(out("label.png"));
  ASSERT_EQ(time_bar_row(label), time_bar_to(30));
  // Line 18 of colour 16 in row 17, in line 17's colour 10.
  const auto grid = read_lines(out("colour.txt"));
  EXPECT_EQ(cells(grid, 17, 2, 8), "Zeile 18");
  EXPECT_EQ(cell_colours(read_png(out("colour.png")), 17, 2), std::vector<int>{10});
  EXPECT_EQ(cell_colours(read_png(out("colour.png")), 16, 2), std::vector<int>{10});
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
}

}  // namespace
}  // namespace viewer_test
