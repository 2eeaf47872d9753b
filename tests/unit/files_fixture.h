// A fresh temporary folder per test, made the current folder, with the
// variables that steer the file service cleared; helpers for file bytes and
// for the message of a failing call.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/system.h"
#include "tests/unit/unit_fixture.h"

namespace files_test {

namespace fs = std::filesystem;

using unit_test::failure_of;
using unit_test::read_bytes;
using unit_test::write_bytes;
namespace message = svc::message;

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    folder_ = std::make_unique<unit_test::ScratchFolder>("orvelant-files");
    fs::current_path(root());
  }

  void TearDown() override {
    try {
      svc::close_all_files();
    } catch (const svc::FatalError&) {
    }
    fs::current_path(previous_);
    folder_.reset();
  }

  const fs::path& root() const { return folder_->path(); }

  // Every name in the test folder, temporary files included, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path previous_;
  std::unique_ptr<unit_test::ScratchFolder> folder_;
  // The variables that steer the file service; a test's own values go with it.
  unit_test::ClearedVariables steering_{"ORVELANT_LPT1", "ORVELANT_LPT2", "ORVELANT_COM1", "ORVELANT_PRN",
                                        "ORVELANT_DRIVE_D", "ORVELANT_DRIVE_E"};
};

}  // namespace files_test
