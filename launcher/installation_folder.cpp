#include "launcher/installation_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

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

// The entry of folder whose name matches name without regard to case.
fs::path find_entry(const fs::path& folder, const std::string& name) {
  const std::string wanted = lower_case(name);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (lower_case(entry.path().filename().string()) == wanted) return entry.path();
  return {};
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

// The hand-over state as the programs take it from the tail the launcher gives them.
handover::State state_from_tail(const std::string& printer, const std::string& folder_argument) {
  handover::State state;
  handover::split_command_tail(svc::make_command_tail({printer, folder_argument}), state);
  return state;
}

}  // namespace

fs::path folder_the_programs_find(const std::string& printer, const std::string& folder_argument) {
  const handover::State state = state_from_tail(printer, folder_argument);
  try {
    return svc::resolve_dos_path(state.install_path);
  } catch (const svc::FatalError&) {
    return {};
  }
}

bool remove_hand_over_file(const fs::path& folder) {
  // Every spelling of the name: the programs would find any one left behind.
  bool removed = false;
  for (fs::path file; !(file = find_entry(folder, "COMMON.TMP")).empty();) removed = fs::remove(file) || removed;
  return removed;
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

bool prepare_installation_folder(const fs::path& folder, const fs::path& data, Begin begin) {
  const bool have_data = fs::is_directory(data);
  if (have_data) fill_installation_folder(folder, data);
  if (begin != Begin::stored_game) remove_hand_over_file(folder);
  if (begin == Begin::new_game_at_main_screen) write_start_values(folder);
  return have_data;
}

}  // namespace launcher
