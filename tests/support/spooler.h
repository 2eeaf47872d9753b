// Whether this machine has a print spooler, found as the programs find it:
// on PATH. Tests that expect a printout to become a file skip where one is
// installed, since there the printout would go to a real printer.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace orvelant_test {

inline bool on_path(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view folders = path;
  while (true) {
    const std::size_t end = folders.find(':');
    const std::string_view folder = folders.substr(0, end);
    const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + std::string(program);
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    folders.remove_prefix(end + 1);
  }
}

inline bool spooler_installed() { return on_path("lpstat") || on_path("lp"); }

}  // namespace orvelant_test
