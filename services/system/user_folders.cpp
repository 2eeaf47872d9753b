/*
 * Builds an ordered list of existing folders for one kind of user file, then offers them one by
 * one to a caller's save function until one succeeds. The candidates come from an environment
 * variable, a child process and the home folder, and each passes through the same filter, which
 * drops missing, relative and repeated ones. The home folder is looked up afresh on each use, so
 * no state is kept here between calls.
 */
#include "services/system/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "services/system/child_process.h"

namespace svc {
namespace {

namespace fs = std::filesystem;

struct Names {
  const char* variable;    // XDG_DOCUMENTS_DIR
  const char* xdg_name;    // DOCUMENTS
  const char* usual_name;  // Documents
};

Names names_of(UserFolder kind) {
  if (kind == UserFolder::documents) return {"XDG_DOCUMENTS_DIR", "DOCUMENTS", "Documents"};
  return {"XDG_PICTURES_DIR", "PICTURES", "Pictures"};
}

// $HOME, else the home folder the password database gives the user (a
// program started without HOME, by a service or `env -i`).
fs::path home_folder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* user = ::getpwuid(::getuid());
  // An empty path stands for an unknown home, which is_folder rejects and shown_path tests for.
  return user && user->pw_dir && *user->pw_dir ? fs::path(user->pw_dir) : fs::path();
}

// The first line xdg-user-dir prints; nothing when it is not installed,
// fails or does not answer at once.
std::optional<fs::path> asked_of_xdg_user_dir(const char* xdg_name) {
  const auto answer =
      run_with_pipes("xdg-user-dir", {"xdg-user-dir", xdg_name}, current_environment(), "", std::chrono::seconds(2));
  if (!answer || answer->status != 0) return std::nullopt;
  // Without a newline find returns npos, and substr then takes the whole output.
  const std::string first_line = answer->output.substr(0, answer->output.find('\n'));
  if (first_line.empty()) return std::nullopt;
  return fs::path(first_line);
}

// A relative path is refused because it would be resolved against the current folder. The
// error_code overload turns a failed lookup into false instead of an exception.
bool is_folder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && path.is_absolute() && fs::is_directory(path, error);
}

// Compares the file system entries rather than the spelling, so a symbolic link matches its
// target; a failed comparison counts as different.
bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// Each folder once, in the order given.
void add_folder(std::vector<fs::path>& folders, const fs::path& folder) {
  if (!is_folder(folder)) return;
  for (const fs::path& known : folders)
    if (same_folder(known, folder)) return;
  folders.push_back(folder);
}

}  // namespace

// Order is preference: if the variable already names ~/Documents, the later finds of it are
// dropped and the list is ~/Documents, then ~.
std::vector<fs::path> user_folder_choices(UserFolder kind) {
  const Names names = names_of(kind);
  const fs::path home = home_folder();
  std::vector<fs::path> folders;
  if (const char* set = std::getenv(names.variable); set && *set) add_folder(folders, set);
  // Without a folder of that kind xdg-user-dir answers with the home folder.
  if (const auto asked = asked_of_xdg_user_dir(names.xdg_name); asked && !same_folder(*asked, home))
    add_folder(folders, *asked);
  if (!home.empty()) add_folder(folders, home / names.usual_name);
  add_folder(folders, home);
  return folders;
}

std::string shown_path(const fs::path& file) {
  const fs::path home = home_folder();
  std::error_code error;
  const fs::path whole = fs::absolute(file, error).lexically_normal();
  if (!home.empty()) {
    // With home /home/a, /home/a/x/f.txt gives x/f.txt, while /home/b/f.txt gives ../b/f.txt and
    // is therefore shown whole.
    const fs::path inside = whole.lexically_relative(fs::path(home).lexically_normal());
    if (!inside.empty() && inside != "." && *inside.begin() != "..") return inside.string();
  }
  return whole.string();
}

std::optional<fs::path> save_in_first_folder(const std::vector<fs::path>& folders, const SaveInto& save) {
  if (folders.empty()) std::fprintf(stderr, "Kein Ordner nimmt die Datei auf (no folder to save it in)\n");
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (auto saved = save(folders[i])) return saved;
    // The last folder has no successor, so folders[i + 1] may be read only under this check.
    if (i + 1 < folders.size())
      std::fprintf(stderr,
                   "In %s l\u00e4sst sich nichts speichern, stattdessen in %s (cannot save there, trying the next"
                   " folder)\n",
                   shown_path(folders[i]).c_str(), shown_path(folders[i + 1]).c_str());
    else
      std::fprintf(stderr, "In %s l\u00e4sst sich nichts speichern (cannot save there)\n",
                   shown_path(folders[i]).c_str());
  }
  return std::nullopt;
}

}  // namespace svc
