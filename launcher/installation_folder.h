// The folder the presentation runs in: the per-user default, and filling it
// from the installed data.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "launcher/stored_progress.h"

namespace launcher {

// $XDG_DATA_HOME/orvelant, else ~/.local/share/orvelant.
std::filesystem::path default_installation_folder();

// Copies every file of data that folder lacks (names compared without regard
// to case, as the programs look them up), and again every one whose copy
// stopped short: shorter than the installed file and its beginning. Files
// the user changed and the hand-over files are left alone. Each copy is
// whole or not there (a temporary name, then a rename); a copy that fails
// raises svc::FatalError with the file service's message. Returns how many
// were copied.
int fill_installation_folder(const std::filesystem::path& folder, const std::filesystem::path& data);

// The folder the programs will use when the launcher gives them printer and
// folder_argument: they get the folder on their command tail in capitals and
// code page 437, and look every part of it up without regard to case (an
// exact match first), so a name beside another that differs only in case, or
// one with a backslash, can lead them elsewhere. Empty when they find none.
std::filesystem::path folder_the_programs_find(const std::string& printer, const std::string& folder_argument);

// Removes the hand-over file (in whatever case its name is spelt) so that the
// next start is a new game; true when there was one.
bool remove_hand_over_file(const std::filesystem::path& folder);

// The game stored in the folder, as the menu program started on it would
// find it (the folder named on its command tail).
StoredGame stored_game_in(const std::filesystem::path& folder);

// What the launcher does to the folder before the menu starts: the files it
// lacks copied from the installed data, and unless the user goes on with the
// saved progress the hand-over file removed (a new game). False when there is
// no installed data to copy.
bool prepare_installation_folder(const std::filesystem::path& folder, const std::filesystem::path& data,
                                 bool continue_game);

}  // namespace launcher
