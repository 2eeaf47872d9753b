// A run of the real game on the headless host: an installation folder with
// the built data, COMMON.TMP (Latvia, nothing played) and the strip the viewer saves at the end of a
// first chapter, a key script, and the rounds played from what it asks.
#pragma once

#include <string>
#include <vector>

#include "tests/support/game_rounds.h"
#include "tests/support/program_run.h"
#include "tests/support/step_log.h"

namespace game_test {

namespace fs = std::filesystem;
using namespace orvelant_test;

class GameRun : public ProgramRun {
 protected:
  // The rows the game shows its texts in (from 1), as a pupil reads them.
  static constexpr int title_row = 1, asking_row = 5, question_row = 7, message_row = 11, pointer_year_row = 17;

  void SetUp() override {
    ProgramRun::SetUp();
    write_common("LET", 1, 1, 1);
    write_bytes(folder / "ZEIT.TMP", viewer_strip());
  }

  // ZEIT.TMP as the viewer writes it on the Enter line of Latvia's first
  // chapter: made once by the real viewer, for every test.
  static const std::string& viewer_strip();

  Result run(const std::vector<std::string>& script) {
    return run_program("tombel", script, headless().install_tail());
  }
  // The same with the steps logged (ORVELANT_STEPS): the steps the game told.
  std::vector<LoggedStep> run_logged(const std::vector<std::string>& script) {
    const Result r =
        run_program("tombel", script, headless().install_tail(), {"ORVELANT_STEPS=" + out("steps.jsonl").string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return read_step_log(out("steps.jsonl"));
  }
  GameRounds rounds() {
    return GameRounds(folder, work, [this](const std::vector<std::string>& lines) { return run(lines); });
  }
  // A script whose next event finds the first question up.
  static KeyScript script() { return KeyScript(1, 0.1); }

  // The text of the frame's row (columns 2..39) without the blanks that centre it.
  static std::string frame_text(const std::vector<std::string>& grid, int row);
  static std::string trimmed(const std::string& text);
  // The x of the pointer's tip in a snapshot: the yellow pixel right above the ruler (-1: none).
  static int pointer_x(const Picture& p);
};

}  // namespace game_test
