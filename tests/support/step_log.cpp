/*
 * Turns the log's JSON lines into LoggedStep values and answers questions about them by name or by
 * time. A JSON error anywhere in a line travels up to read_step_log, which records a test failure,
 * leaves that step out and goes on with the next line. Lookups that find nothing record a failure
 * too, but hand back an empty value, so the test runs on.
 */
#include "step_log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "files.h"

namespace orvelant_test {
namespace {

using nlohmann::json;

svc::StepScale scale_of(const json& j) {
  svc::StepScale s;
  s.axis = j.at("axis").get<std::string>().at(0);
  s.unit = j.at("unit").get<int>();
  s.at = j.at("at").get<int>();
  s.less = j.at("less").get<std::string>();
  s.more = j.at("more").get<std::string>();
  // The far_ entries may be absent and then become 0 or empty; the ones read with at() above must
  // be there, or the step is refused.
  s.far_unit = j.value("far_unit", 0);
  s.far_less = j.value("far_less", "");
  s.far_more = j.value("far_more", "");
  return s;
}

LoggedStep step_of(const json& j) {
  LoggedStep step;
  step.t = j.at("t").get<double>();
  step.program = j.at("program").get<std::string>();
  svc::StepView& v = step.view;
  v.name = j.at("step").get<std::string>();
  v.question = j.at("question").get<bool>();
  for (const json& k : j.at("keys")) v.keys.push_back({k.at("keys").get<std::string>(), k.at("label").get<std::string>()});
  for (const json& r : j.at("regions")) {
    const json& b = r.at("box");
    svc::StepRegion region{.name = r.at("name").get<std::string>(),
                           .box = {b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(), b.at(3).get<int>()},
                           .text = r.at("text").get<std::string>(),
                           .keys = r.at("keys").get<std::string>()};
    if (r.contains("scale")) region.scale = scale_of(r.at("scale"));
    v.regions.push_back(std::move(region));
  }
  for (const json& t : j.at("texts")) v.texts.push_back({t.at("name").get<std::string>(), t.at("text").get<std::string>()});
  return step;
}

}  // namespace

const svc::StepRegion& LoggedStep::region(std::string_view name) const {
  for (const auto& r : view.regions)
    if (r.name == name) return r;
  ADD_FAILURE() << "step " << view.name << " has no region " << name;
  // ADD_FAILURE does not leave the function, and the result is a reference, so the empty region
  // has to outlive the call.
  static const svc::StepRegion none;
  return none;
}

std::string LoggedStep::text(std::string_view name) const {
  for (const auto& t : view.texts)
    if (t.name == name) return t.text;
  ADD_FAILURE() << "step " << view.name << " has no text " << name;
  return {};
}

std::vector<std::string> LoggedStep::texts(std::string_view name) const {
  std::vector<std::string> found;
  for (const auto& t : view.texts)
    if (t.name == name) found.push_back(t.text);
  return found;
}

std::vector<std::string> LoggedStep::keys() const {
  std::vector<std::string> found;
  for (const auto& k : view.keys) found.push_back(k.keys + "=" + k.label);
  return found;
}

std::vector<LoggedStep> read_step_log(const fs::path& path) {
  std::vector<LoggedStep> steps;
  for (const std::string& line : read_lines(path)) {
    try {
      steps.push_back(step_of(json::parse(line)));
    } catch (const json::exception& error) {
      ADD_FAILURE() << path << ": " << error.what() << "\n" << line;
    }
  }
  return steps;
}

// Goes through the whole list, and the last match in log order wins: with steps at 1.0, 2.5 and
// 4.0, t = 3 gives the one at 2.5. Of two steps with the same time the later line is returned.
LoggedStep step_at(const std::vector<LoggedStep>& steps, double t) {
  LoggedStep found;
  for (const auto& step : steps)
    if (step.t <= t) found = step;
  return found;
}

}  // namespace orvelant_test
