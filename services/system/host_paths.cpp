// DOS names on the host. Program names arrive upper-cased through the command
// tail while host folders are not, so every component is looked up without
// regard to case: a name must be the only entry of its spelling, a file's
// exact match aside.
#include "services/system/host_paths.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "services/base/cp437.h"
#include "services/system.h"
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

// The entries of `folder` whose names are the DOS component (in any case,
// and through the characters code page 437 lacks, which all become "?").
// nullopt when the folder cannot be listed.
std::optional<std::vector<fs::path>> entries_named(const fs::path& folder, const std::string& dos_component) {
  std::vector<fs::path> candidates;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return std::nullopt;
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const fs::path entry = it->path().filename();
    if (files::same_dos_name(files::dos_name_of(entry), dos_component)) candidates.push_back(entry);
  }
  return candidates;
}

// The entry of `folder` that the DOS component names. A folder must be
// unmistakable: the command tail that names it arrives in capitals and code
// page 437, so of two entries that it names alike (Kurs and KURS, kurs€ and
// kursЖ) neither is meant more than the other, and taking one would run the
// program in a folder the user did not name. A file name, which the programs
// spell themselves, takes the exact match; of two others that differ only in
// case (Common.tmp and common.TMP) neither is meant more either, and reading
// one and writing back into it would go by the order the folder lists them in.
std::optional<fs::path> find_entry(const fs::path& folder, const std::string& dos_component, bool names_folder) {
  const fs::path exact = folder / cp437_to_utf8(dos_component);
  std::error_code error;
  const bool exact_exists = fs::exists(fs::symlink_status(exact, error));
  if (exact_exists && !names_folder) return exact;

  const std::optional<std::vector<fs::path>> candidates = entries_named(folder, dos_component);
  // A folder that may be entered but not listed still has its exact names.
  if (!candidates || candidates->empty()) return exact_exists ? std::optional<fs::path>(exact) : std::nullopt;
  if (candidates->size() > 1) fail(message::path_not_found);
  return folder / candidates->front();
}

// Where a DOS name starts: a drive's folder, the root or the current folder,
// and what follows.
struct Start {
  fs::path folder;
  std::optional<fs::path> drive;  // ".." never leaves a drive's folder, as it never leaves a root
  std::string_view rest;
};

Start starting_folder(std::string_view dos_name) {
  Start start{{}, std::nullopt, dos_name};
  std::string_view& rest = start.rest;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    start.folder = drive_folder(rest[0]);
    start.drive = start.folder;
    rest.remove_prefix(2);
  } else if (!rest.empty() && is_separator(rest.front())) {
    start.folder = fs::path("/");
  } else {
    std::error_code error;
    start.folder = fs::current_path(error);
    if (error) fail(message::path_not_found);
  }
  return start;
}

// The folder the components name, each looked up in the one before, which
// must exist.
fs::path walk_folders(const Start& start, const std::vector<std::string>& components) {
  fs::path here = start.folder;
  for (const std::string& component : components) {
    if (component == ".") continue;
    if (component == "..") {
      if (here != start.drive) here = here.parent_path();
      continue;
    }
    std::error_code error;
    if (!fs::is_directory(here, error)) fail(message::path_not_found);
    std::optional<fs::path> found = find_entry(here, component, true);
    if (!found) fail(message::path_not_found);
    here = *found;
  }
  return here;
}

// The folders found so far in this chain: the starting folder and the
// folder's components in capitals, to the host folder. Every file of a
// chain lies in the few folders of the installation, so a hand-over lists
// only the folder of each file instead of every folder from the root. A known
// folder that is gone is looked for again from the start, so a folder renamed
// under a running chain is found under its new spelling.
std::map<std::string, fs::path>& known_folders() {
  static std::map<std::string, fs::path> folders;
  return folders;
}

constexpr std::size_t most_known_folders = 64;  // a chain uses a handful; this only bounds a strange one

std::string known_folder_key(const Start& start, const std::vector<std::string>& components) {
  std::string key = start.folder.string();
  key += '\0';
  for (const std::string& component : components) key += files::dos_capitals(component) + '\\';
  return key;
}

void remember_folder(const std::string& key, const fs::path& folder) {
  std::map<std::string, fs::path>& folders = known_folders();
  if (folders.size() >= most_known_folders) folders.clear();
  folders[key] = folder;
}

// The file in a known folder (a new name when it is not there), or the
// folder itself; nullopt when the folder is gone, so it is looked for again.
std::optional<fs::path> in_known_folder(const fs::path& folder, const std::optional<std::string>& file) {
  if (file)
    if (std::optional<fs::path> found = find_entry(folder, *file, false)) return found;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return std::nullopt;
  return file ? folder / cp437_to_utf8(*file) : folder;  // a new name keeps the case given
}

}  // namespace

fs::path resolve_dos_path(std::string_view dos_name) {
  const Start start = starting_folder(dos_name);
  // A name ending in a separator is a folder, which must exist.
  const bool names_folder = !start.rest.empty() && is_separator(start.rest.back());
  std::vector<std::string> folders = split_components(start.rest);
  std::optional<std::string> file;
  if (!names_folder && !folders.empty() && folders.back() != "." && folders.back() != "..") {
    file = std::move(folders.back());
    folders.pop_back();
  }

  const std::string key = known_folder_key(start, folders);
  if (const auto known = known_folders().find(key); known != known_folders().end()) {
    if (std::optional<fs::path> found = in_known_folder(known->second, file)) return *found;
    known_folders().erase(known);
  }

  const fs::path folder = walk_folders(start, folders);
  if (!folders.empty()) remember_folder(key, folder);
  if (!file) return folder;
  std::error_code error;
  if (!fs::is_directory(folder, error)) fail(message::path_not_found);
  if (std::optional<fs::path> found = find_entry(folder, *file, false)) return *found;
  return folder / cp437_to_utf8(*file);
}

}  // namespace svc
