// The window host started where no display can be opened: the programs that
// would show something say so and end, one that only prints still prints.
#include <chrono>
#include <string>

#include "menu_fixture.h"

namespace menu_test {
namespace {

// The window host where there is no display at all: exactly one clear line, exit 1,
// and no program that runs on unseen.
TEST(WindowHost, WithoutADisplaySaysSoAndEnds) {
  HeadlessRun run;
  write_bytes(run.install() / "COMMON.TMP", common_bytes("LET", 1, 1, 1));
  // Only the X11 driver, so no console display of the test machine can answer.
  run.env("ORVELANT_HOST", "window").env("SDL_VIDEODRIVER", "x11").unset("DISPLAY");
  const Result r = run.run("lumaro", run.install_tail(), std::chrono::seconds(30));
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err,
            "lumaro: kein Bildschirm gefunden (no display found); f\u00fcr Tests und Aufnahmen "
            "ORVELANT_HOST=headless setzen\n");
}

// A fresh start from the launcher, whose title stands on the text screen:
// that text is not echoed to the terminal before the one line either.
TEST(WindowHost, WithoutADisplayAFreshStartSaysOnlyThat) {
  HeadlessRun run;
  run.env("ORVELANT_HOST", "window").env("SDL_VIDEODRIVER", "x11").unset("DISPLAY");
  const Result r = run.run("galpenix", {run.install().string()}, std::chrono::seconds(30));
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "lumaro: kein Bildschirm gefunden (no display found); f\u00fcr Tests und Aufnahmen "
            "ORVELANT_HOST=headless setzen\n");
}

// A program that only prints and ends never opens a window: the syntax help
// comes out even where no display could be opened.
TEST(WindowHost, OpensNoWindowForAProgramThatOnlyPrints) {
  HeadlessRun run;
  run.env("ORVELANT_HOST", "window").env("SDL_VIDEODRIVER", "x11").unset("DISPLAY");
  const Result r = run.run("lumaro", {}, std::chrono::seconds(30));
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, read_bytes(fs::path(ORVELANT_EXPECTED_DIR) / "menu_syntax_help.txt"));
}

}  // namespace
}  // namespace menu_test
