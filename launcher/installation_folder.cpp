#include "launcher/installation_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "handover/handover.h"
#include "services/system.h"
#include "services/system/command_tail.h"
#include "services/system/host_paths.h"
#include "services/system/replacing_file.h"

namespace launcher {
namespace fs = std::filesystem;
namespace {

std::string lower_case(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The entries of folder whose names match name without regard to case.
std::vector<fs::path> entries_named(const fs::path& folder, const std::string& name) {
  const std::string wanted = lower_case(name);
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (lower_case(entry.path().filename().string()) == wanted) found.push_back(entry.path());
  return found;
}

}  // namespace

fs::path default_installation_folder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home && fs::path(data_home).is_absolute()) return fs::path(data_home) / "orvelant";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "orvelant";
}

namespace {

// The hand-over files (COMMON.TMP, CHECK.TMP, ZEIT.TMP) are the user's, never the data's.
bool is_hand_over_file(const std::string& name) {
  const std::string lower = lower_case(name);
  return lower == "common.tmp" || lower == "check.tmp" || lower == "zeit.tmp";
}

std::string file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy that stopped short (a full disk, a kill) is the installed file's
// beginning; a file the user changed is anything else and is kept.
bool is_cut_off_copy(const fs::path& file, const fs::path& installed) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size >= fs::file_size(installed, error) || error) return false;
  return file_bytes(installed).compare(0, size, file_bytes(file)) == 0;
}

// Whole or not at all: written under a temporary name and renamed into place.
void copy_whole(const fs::path& installed, const fs::path& target) {
  const std::unique_ptr<svc::files::OutputSink> copy = svc::files::open_replacing_file(target);
  copy->write(file_bytes(installed));
  copy->close();
}

}  // namespace

int fill_installation_folder(const fs::path& folder, const fs::path& data) {
  // The folder is listed once; a copied name joins the list, so of two data
  // files that differ only in case the first one is taken.
  std::map<std::string, fs::path> present;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    present.emplace(lower_case(entry.path().filename().string()), entry.path());
  int copied = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (is_hand_over_file(name)) continue;
    const auto [place, missing] = present.emplace(lower_case(name), folder / name);
    if (!missing && !(fs::is_regular_file(place->second, error) && is_cut_off_copy(place->second, entry.path())))
      continue;
    copy_whole(entry.path(), place->second);
    ++copied;
  }
  return copied;
}

namespace {

// The hand-over state as the programs take it from the tail made of the arguments.
handover::State state_from_tail(const std::vector<std::string>& arguments) {
  handover::State state;
  handover::split_command_tail(svc::make_command_tail(arguments), state);
  return state;
}

// ... and from the tail the launcher gives them.
handover::State state_from_tail(const std::string& printer, const std::string& folder_argument) {
  return state_from_tail(std::vector<std::string>{printer, folder_argument});
}

}  // namespace

fs::path folder_the_programs_find(const std::string& printer, const std::string& folder_argument) {
  return folder_the_programs_find(std::vector<std::string>{printer, folder_argument});
}

fs::path folder_the_programs_find(const std::vector<std::string>& arguments) {
  const handover::State state = state_from_tail(arguments);
  if (state.install_path.empty()) return {};
  try {
    return svc::resolve_dos_path(state.install_path);
  } catch (const svc::FatalError&) {
    return {};
  }
}

namespace {

// The first name beside `entry` that nothing has: NAME.beiseite, NAME.beiseite-2, ...
fs::path free_name_beside(const fs::path& entry) {
  for (int n = 1;; ++n) {
    const fs::path name = entry.string() + ".beiseite" + (n == 1 ? "" : "-" + std::to_string(n));
    std::error_code error;
    if (!fs::exists(fs::symlink_status(name, error))) return name;
  }
}

// Moves the folder aside whole; its new name, or an empty one when it stays.
fs::path move_aside(const fs::path& entry) {
  const fs::path aside = free_name_beside(entry);
  std::error_code error;
  fs::rename(entry, aside, error);
  return error ? fs::path() : aside;
}

}  // namespace

std::string folder_in_the_way_text(const FolderInTheWay& in_the_way) {
  const std::string name = in_the_way.folder.filename().string();
  if (in_the_way.moved_to.empty())
    return name + " ist ein Ordner und kein Spielstand und l\u00e4sst sich nicht beiseitelegen; er bleibt, wie er ist.";
  return name + " ist ein Ordner und kein Spielstand; er hei\u00dft jetzt " + in_the_way.moved_to.filename().string() +
         ", und nichts darin ist gel\u00f6scht.";
}

std::vector<FolderInTheWay> clear_hand_over_file(const fs::path& folder) {
  // Every spelling of the name: the programs would find any one left behind.
  // A link goes as a file does; what it points to stays.
  std::vector<FolderInTheWay> folders;
  for (const fs::path& entry : entries_named(folder, "COMMON.TMP")) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(entry, error)))
      folders.push_back({entry, move_aside(entry)});
    else
      fs::remove(entry);
  }
  return folders;
}

namespace {

// The hand-over state as the programs started on the folder take it from their tail.
handover::State state_in(const fs::path& folder) {
  std::string folder_argument = folder.string();
  if (!folder_argument.ends_with('/')) folder_argument += '/';
  return state_from_tail("LPT1", folder_argument);
}

}  // namespace

StoredGame stored_game_in(const fs::path& folder) { return stored_game(state_in(folder).install_path); }

void write_start_values(const fs::path& folder) {
  handover::State state = state_in(folder);
  state.country_code = "EST";
  state.progress = {0, 1, 1, 1};
  handover::write_hand_over_state(state);
}

PreparedFolder prepare_installation_folder(const fs::path& folder, const fs::path& data, Begin begin) {
  PreparedFolder prepared;
  prepared.have_data = fs::is_directory(data);
  if (prepared.have_data) fill_installation_folder(folder, data);
  if (begin != Begin::stored_game) prepared.folders_in_the_way = clear_hand_over_file(folder);
  if (begin == Begin::new_game_at_main_screen) write_start_values(folder);
  return prepared;
}

}  // namespace launcher
