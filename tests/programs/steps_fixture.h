// Runs of the menu and the viewer whose steps are logged (ORVELANT_STEPS),
// and what a tap on a told region presses, worked out as the page does.
#pragma once

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "tests/support/step_log.h"
#include "viewer_fixture.h"

namespace steps_test {

using namespace menu_test;
using orvelant_test::LoggedStep;

// The keys a tap at (x, y) presses: those of the first region that holds
// the point, or for a scale the presses from its position to the point.
inline std::string keys_of_tap(const LoggedStep& step, int x, int y) {
  for (const svc::StepRegion& r : step.view.regions) {
    if (!orvelant_test::inside(r.box, x, y)) continue;
    if (r.scale.unit == 0) return r.keys;
    const int along = r.scale.axis == 'y' ? y : x;
    // Whole units from the position's start; the unit the position is in presses nothing.
    const int units = (along - r.scale.at) >= 0 ? (along - r.scale.at) / r.scale.unit
                                                : -((r.scale.at - along + r.scale.unit - 1) / r.scale.unit);
    std::string keys;
    for (int i = 0; i < std::abs(units); ++i) keys += (i > 0 ? " " : "") + (units > 0 ? r.scale.more : r.scale.less);
    return keys;
  }
  return "";
}

// The keys of a told sequence ("Down Down Enter") one by one.
inline std::vector<std::string> key_list(const std::string& keys) {
  std::vector<std::string> list;
  std::size_t at = 0;
  while (at < keys.size()) {
    const std::size_t end = std::min(keys.find(' ', at), keys.size());
    list.push_back(keys.substr(at, end - at));
    at = end + 1;
  }
  return list;
}

class StepsRun : public MenuRun {
 protected:
  // Runs the program with its steps logged (and LPT1 into a file), expecting
  // that exit code (a normal end); the steps it told.
  std::vector<LoggedStep> run_logged(const std::string& program, const std::vector<std::string>& script,
                                     int exit_code = 0) {
    const Result r = run_named(program, script, headless().install_tail(),
                               {"ORVELANT_STEPS=" + out("steps.jsonl").string(),
                                "ORVELANT_LPT1=" + out("lpt1.txt").string()});
    EXPECT_EQ(r.exit_code, exit_code) << r.err;
    return orvelant_test::read_step_log(out("steps.jsonl"));
  }

  // A chapter of lines "Zeile 1" ... "Zeile count" with labels "Label n", of
  // the colours 1..12 in turn (the Enter lines' colour 13 where asked).
  void write_chapter(const std::string& name, int count, const std::vector<int>& enter_lines = {}) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
      const bool enter = std::find(enter_lines.begin(), enter_lines.end(), n) != enter_lines.end();
      bytes += viewer_test::record(enter ? 13 : 1 + (n - 1) % 12, 10 * n, "Label " + std::to_string(n),
                                   viewer_test::padded("Zeile " + std::to_string(n)));
    }
    write_bytes(folder / name, bytes);
  }
};

}  // namespace steps_test
