// A test fixture for runs of the installed programs: a fresh working folder
// with its own copy of the installation (folder) for each test, which a test
// may change before a run, and a run that starts from a clean working folder.
// Its header brings what the program tests of every area use.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hand_over.h"
#include "headless_run.h"
#include "key_script.h"
#include "text_grid.h"

namespace orvelant_test {

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override;

  // COMMON.TMP of the installation folder, as the programs write it.
  void write_common(const std::string& code, int p1, int p2, int p3);
  fs::path out(const std::string& name) const { return work / name; }

  // Runs the program with the tail and the script lines ("@" stands for the
  // working folder) and only the given environment entries NAME=VALUE; the
  // files of an earlier run of the test are removed first.
  Result run_program(const std::string& program, const std::vector<std::string>& script,
                     const std::vector<std::string>& tail, const std::vector<std::string>& environment = {},
                     std::chrono::seconds timeout = default_timeout);

  const HeadlessRun& headless() const { return *headless_; }
  HeadlessRun& headless() { return *headless_; }

  fs::path work, folder;
  // Where the run's folder is made (HeadlessRun's base); a fixture whose
  // runs hand over thousands of times sets memory_folder() in its constructor.
  fs::path runs_base = fs::temp_directory_path();
  // The command every run of the test starts its program under (see
  // HeadlessRun::under); empty: the program is started directly.
  std::vector<std::string> starter;

 private:
  // Destroyed with the fixture, after TearDown, so a failure anywhere in the
  // test keeps the folder.
  std::unique_ptr<HeadlessRun> headless_;
};

}  // namespace orvelant_test
