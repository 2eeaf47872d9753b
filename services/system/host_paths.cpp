// DOS names on the host. Program names arrive upper-cased through the command
// tail while host folders are not, so every component is looked up without
// regard to case; an exact match wins when there are several.
#include "services/system/host_paths.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "services/system.h"
#include "services/system/cp437.h"
#include "services/system/files_internal.h"

namespace svc {
namespace {

namespace fs = std::filesystem;

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> split_components(std::string_view name) {
  std::vector<std::string> components;
  std::string current;
  for (char c : name) {
    if (is_separator(c)) {
      if (!current.empty()) components.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) components.push_back(std::move(current));
  return components;
}

// The folder a drive letter stands for, from ORVELANT_DRIVE_X.
fs::path drive_folder(char letter) {
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  const std::string variable = std::string("ORVELANT_DRIVE_") + upper;
  const char* folder = std::getenv(variable.c_str());
  if (folder == nullptr || *folder == '\0') fail(message::path_not_found);
  fs::path path = fs::path(folder).lexically_normal();
  if (!path.has_filename() && path != path.root_path()) path = path.parent_path();  // "/x/" -> "/x"
  return path;
}

// The entry of `folder` that the DOS component names: the exact name if it
// exists, else the first entry (in name order) that differs only in case.
std::optional<fs::path> find_entry(const fs::path& folder, const std::string& dos_component) {
  const fs::path exact = folder / cp437_to_utf8(dos_component);
  std::error_code error;
  if (fs::exists(fs::symlink_status(exact, error))) return exact;

  std::vector<fs::path> candidates;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path entry = it->path().filename();
    if (files::same_dos_name(files::dos_name_of(entry), dos_component)) candidates.push_back(entry);
  }
  if (candidates.empty()) return std::nullopt;
  return folder / *std::min_element(candidates.begin(), candidates.end());
}

}  // namespace

fs::path resolve_dos_path(std::string_view dos_name) {
  fs::path here;
  std::optional<fs::path> drive;  // ".." never leaves a drive's folder, as it never leaves a root
  std::string_view rest = dos_name;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    here = drive_folder(rest[0]);
    drive = here;
    rest.remove_prefix(2);
  } else if (!rest.empty() && is_separator(rest.front())) {
    here = fs::path("/");
  } else {
    std::error_code error;
    here = fs::current_path(error);
    if (error) fail(message::path_not_found);
  }

  // A name ending in a separator is a folder, which must exist.
  const bool names_folder = !rest.empty() && is_separator(rest.back());
  const std::vector<std::string> components = split_components(rest);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    const bool last = i + 1 == components.size() && !names_folder;
    if (component == ".") continue;
    if (component == "..") {
      if (here != drive) here = here.parent_path();
      continue;
    }
    std::error_code error;
    if (!fs::is_directory(here, error)) fail(message::path_not_found);
    if (std::optional<fs::path> found = find_entry(here, component)) {
      here = *found;
    } else if (last) {
      here /= cp437_to_utf8(component);  // a new name keeps the case given
    } else {
      fail(message::path_not_found);
    }
  }
  return here;
}

}  // namespace svc
