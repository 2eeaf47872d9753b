// The headless host as the tests and tools rely on it, with the real
// programs: one script drives a whole chain, the same script gives the same
// bytes, a script ends the program 60 virtual seconds after its last event,
// and a script it cannot read is refused.
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

// A return from the viewer: the menu goes straight to its main screen.
void write_return_state(const HeadlessRun& run) {
  write_bytes(run.install() / "COMMON.TMP", common_bytes("LET", 1, 1, 1));
}

// Runs the menu, on its way back from the viewer, with the script.
Result run_on_return(const std::vector<std::string>& script) {
  HeadlessRun run;
  write_return_state(run);
  run.script(script);
  return run.run("lumaro", run.install_tail());
}

bool shows_viewer(const std::vector<std::string>& grid) {
  return grid.size() > 2 && grid[0].find("F1:") != std::string::npos && grid[1].find("Hilfe") != std::string::npos;
}

TEST(HeadlessChain, OneScriptDrivesTheMenuTheViewerAndTheMenuAgain) {
  HeadlessRun run;
  write_return_state(run);
  run.script({"1 text @menu.txt", "2 key Enter", "4 text @viewer.txt", "5 key Esc", "7 text @back.txt",
              "7 snap @back.png", "8 quit"});
  const Result r = run.run("lumaro", run.install_tail());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(shows_main_screen(read_lines(run.dir() / "menu.txt")));
  EXPECT_TRUE(shows_viewer(read_lines(run.dir() / "viewer.txt")));
  EXPECT_TRUE(shows_main_screen(read_lines(run.dir() / "back.txt")));
  const Picture back = read_png(run.dir() / "back.png");
  EXPECT_EQ(back.width, 320);
  EXPECT_EQ(back.height, 200);
}

TEST(HeadlessChain, TheSameScriptGivesTheSameBytes) {
  // The first start: title, map, credits and the melody.
  const std::vector<std::string> script = {"1 snap @title.png", "1 text @title.txt", "9 snap @map.png",
                                           "20 snap @credits.png", "20 text @credits.txt", "21 quit"};
  std::vector<std::string> outputs[2];
  for (auto& output : outputs) {
    HeadlessRun run;
    run.script(script);
    const auto tones = run.tones();
    const Result r = run.run("lumaro", run.install_tail());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    for (const char* name : {"title.png", "title.txt", "map.png", "credits.png", "credits.txt", "stdout.txt"})
      output.push_back(read_bytes(run.dir() / name));
    output.push_back(read_bytes(tones));
  }
  ASSERT_EQ(outputs[0].size(), outputs[1].size());
  for (std::size_t i = 0; i < outputs[0].size(); ++i) {
    EXPECT_FALSE(outputs[0][i].empty() && i != 5) << "output " << i << " is empty";
    EXPECT_TRUE(outputs[0][i] == outputs[1][i]) << "output " << i << " differs between two runs";
  }
  // The log is start,frequency,duration lines, the melody's first tone after the title.
  EXPECT_NE(outputs[0].back().find(",440.00,"), std::string::npos);
}

TEST(HeadlessChain, ScriptEndsSixtyVirtualSecondsAfterItsLastEvent) {
  const struct {
    std::vector<std::string> script;
  } cases[] = {{{}}, {{"1 text @a.txt"}}, {{"# nothing but a comment"}}};
  for (const auto& c : cases) {
    const Result r = run_on_return(c.script);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "headless: script ended\n");
  }
}

TEST(HeadlessChain, RefusesAScriptItCannotRead) {
  const struct {
    std::vector<std::string> script;
    std::string message;
  } cases[] = {{{"1 key Enter", "2 key Entr"}, "line 2: unknown key \"Entr\""},
               {{"soon key Enter"}, "line 1: not a time in seconds"},
               {{"# c", "", "3 dance"}, "line 3: unknown action \"dance\""},
               {{"2 text @a.txt", "3 key Esc", "1 text @b.txt"}, "line 3: earlier than the line before"}};
  for (const auto& c : cases) {
    const Result r = run_on_return(c.script);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // Likewise in the viewer, whose first call of the host is the step it tells.
  HeadlessRun viewer;
  write_return_state(viewer);
  viewer.script({"2 key Down", "1 key Up"});
  const Result v = viewer.run("pelix", viewer.install_tail());
  EXPECT_EQ(v.exit_code, 2) << v.err;
  HeadlessRun run;
  run.env("ORVELANT_CLOCK", "25:00:00");
  write_return_state(run);
  const Result r = run.run("lumaro", run.install_tail());
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("ORVELANT_CLOCK"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace menu_test
