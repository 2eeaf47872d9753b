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
#include <string>
#include <string_view>

#include "services/system.h"

namespace files_test {

namespace fs = std::filesystem;

// The message of the FatalError the call raises, or "(no failure)".
template <class Call>
std::string failure_of(Call&& call) {
  try {
    call();
  } catch (const svc::FatalError& error) {
    return error.message();
  }
  return "(no failure)";
}

inline void write_bytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "orvelant-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::current_path(root_);
    for (const char* name : {"ORVELANT_LPT1", "ORVELANT_LPT2", "ORVELANT_COM1", "ORVELANT_PRN", "ORVELANT_DRIVE_D",
                             "ORVELANT_DRIVE_E"})
      ::unsetenv(name);
  }

  void TearDown() override {
    try {
      svc::close_all_files();
    } catch (const svc::FatalError&) {
    }
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  const fs::path& root() const { return root_; }

 private:
  fs::path previous_;
  fs::path root_;
};

}  // namespace files_test
