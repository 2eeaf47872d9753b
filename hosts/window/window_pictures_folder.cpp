#include "hosts/window/window_pictures_folder.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "services/system/child_process.h"

namespace svc::host {
namespace {

namespace fs = std::filesystem;

// The first line xdg-user-dir prints for PICTURES; nothing when it is not
// installed, fails or does not answer at once.
std::optional<fs::path> asked_of_xdg_user_dir() {
  const auto answer =
      run_with_pipes("xdg-user-dir", {"xdg-user-dir", "PICTURES"}, current_environment(), "", std::chrono::seconds(2));
  if (!answer || answer->status != 0) return std::nullopt;
  const std::string first_line = answer->output.substr(0, answer->output.find('\n'));
  if (first_line.empty()) return std::nullopt;
  return fs::path(first_line);
}

bool is_folder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

fs::path pictures_folder() {
  const char* home = std::getenv("HOME");
  const fs::path home_folder = home && *home ? fs::path(home) : fs::path();
  if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && is_folder(set)) return set;
  // Without a pictures folder of its own xdg-user-dir answers with the home
  // folder.
  if (const auto asked = asked_of_xdg_user_dir(); asked && is_folder(*asked) && !same_folder(*asked, home_folder))
    return *asked;
  if (is_folder(home_folder / "Pictures")) return home_folder / "Pictures";
  return fs::current_path();
}

}  // namespace svc::host
