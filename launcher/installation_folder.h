// The folder the presentation runs in: the per-user default, and filling it
// from the installed data.
#pragma once

#include <filesystem>
#include <ostream>

namespace launcher {

// $XDG_DATA_HOME/orvelant, else ~/.local/share/orvelant.
std::filesystem::path default_installation_folder();

// The installed data beside the launcher: <its folder>/../share/orvelant.
std::filesystem::path installed_data_folder(const std::filesystem::path& launcher_folder);

// Copies every file of data that folder lacks (names compared without regard
// to case, as the programs look them up). Returns how many were copied.
int fill_installation_folder(const std::filesystem::path& folder, const std::filesystem::path& data);

// The programs get the folder in capitals on their command tail and look every
// part of it up without regard to case, taking an exact (capital) match first.
// This returns the first part of folder's path that they would take for
// another entry beside it, or an empty path when every part is unmistakable.
std::filesystem::path mistakable_part(const std::filesystem::path& folder);

// Removes the hand-over file so that the next start is a new game; true when
// there was one.
bool remove_hand_over_file(const std::filesystem::path& folder);

}  // namespace launcher
