// Reading the headless host's step log (ORVELANT_STEPS): one step a line,
// as the programs told it, with the virtual time and the program. Texts
// here are UTF-8, as in the log.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/interface/step_view.h"

namespace orvelant_test {

namespace fs = std::filesystem;

struct LoggedStep {
  double t = 0;
  std::string program;
  svc::StepView view;

  // The first region or text of that name; a test fails when there is none.
  const svc::StepRegion& region(std::string_view name) const;
  std::string text(std::string_view name) const;
  // Every text of that name, in order.
  std::vector<std::string> texts(std::string_view name) const;
  // Each key's keys and label as "keys=label".
  std::vector<std::string> keys() const;
};

// Every line of the log; a line that is not a step fails the test.
std::vector<LoggedStep> read_step_log(const fs::path& path);

// The last step told up to virtual second t (of any program), or an empty one.
LoggedStep step_at(const std::vector<LoggedStep>& steps, double t);

// Whether a point lies in the box, its edges included.
inline bool inside(const svc::StepBox& b, int x, int y) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; }

}  // namespace orvelant_test
