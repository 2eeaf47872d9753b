// The folder the presentation runs in: the per-user default, and filling it
// from the installed data.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>
#include <vector>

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
// The same for the programs' own arguments, as they were started with them.
std::filesystem::path folder_the_programs_find(const std::vector<std::string>& arguments);

// A folder named like the hand-over file. The programs never make one, so a
// new game does not remove it: it is moved aside to `moved_to` (the name
// with ".beiseite", or ".beiseite-2" and on where that is taken), whole, or
// left where it is when that fails (moved_to empty).
struct FolderInTheWay {
  std::filesystem::path folder;
  std::filesystem::path moved_to;
};

// What the launcher says of it, in German (UTF-8).
std::string folder_in_the_way_text(const FolderInTheWay& in_the_way);

// Removes the hand-over file (in whatever case its name is spelt) so that the
// next start is a new game; a folder of that name is moved aside instead.
// Returns those folders.
std::vector<FolderInTheWay> clear_hand_over_file(const std::filesystem::path& folder);

// The game stored in the folder, as the menu program started on it would
// find it (the folder named on its command tail).
StoredGame stored_game_in(const std::filesystem::path& folder);

// How a start begins: going on with the stored game as it is, or a new
// game, which either plays the title and the introduction (no hand-over
// file) or opens at once on the main screen (the hand-over file holds what
// the menu starts a game with: the first country, and 1, 1, 1).
enum class Begin { stored_game, new_game, new_game_at_main_screen };

// Writes the hand-over file of a new game at the main screen over any there.
void write_start_values(const std::filesystem::path& folder);

// What the launcher does to the folder before the menu starts: the files it
// lacks copied from the installed data, and for a new game the hand-over file
// removed (and the start values written for one at the main screen).
struct PreparedFolder {
  bool have_data = false;  // false: there is no installed data to copy
  std::vector<FolderInTheWay> folders_in_the_way;
};
PreparedFolder prepare_installation_folder(const std::filesystem::path& folder, const std::filesystem::path& data,
                                           Begin begin);

}  // namespace launcher
