// What the unit tests share: file bytes, the message of a failing call, a
// fresh temporary folder that goes away with its owner, and environment
// variables cleared for a test and given back after it.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/system.h"
#include "tests/support/files.h"

namespace unit_test {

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

using orvelant_test::read_bytes;
using orvelant_test::write_bytes;

// A new, empty folder of its own under the temporary folder (named
// prefix-XXXXXX), removed with everything in it when the object goes, also
// when a test ends early.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Unsets environment variables for its lifetime and then gives them back
// the values they had before (or none), whatever a test set meanwhile.
class ClearedVariables {
 public:
  explicit ClearedVariables(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  ~ClearedVariables() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  ClearedVariables(const ClearedVariables&) = delete;
  ClearedVariables& operator=(const ClearedVariables&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace unit_test
