/*
 * Each test gets its own working folder and installation from one HeadlessRun, which its runs
 * share. A run first drops the outputs and environment entries of the one before, then sets
 * starter, entries and script.
 */
#include "program_run.h"

namespace orvelant_test {

void ProgramRun::SetUp() {
  headless_ = std::make_unique<HeadlessRun>(runs_base);
  work = headless_->dir();
  folder = headless_->install();
}

void ProgramRun::write_common(const std::string& code, int p1, int p2, int p3) {
  write_bytes(folder / "COMMON.TMP", common_bytes(code, p1, p2, p3));
}

Result ProgramRun::run_program(const std::string& program, const std::vector<std::string>& script,
                               const std::vector<std::string>& tail, const std::vector<std::string>& environment,
                               std::chrono::seconds timeout) {
  headless_->clear_outputs().clear_environment().under(starter);
  for (const std::string& entry : environment) {
    const auto equals = entry.find('=');
    // Splits at the first '=': "A=b=c" sets A to "b=c", and "A" alone sets A to an empty value.
    headless_->env(entry.substr(0, equals), equals == std::string::npos ? std::string() : entry.substr(equals + 1));
  }
  headless_->script(script);
  return headless_->run(program, tail, timeout);
}

}  // namespace orvelant_test
