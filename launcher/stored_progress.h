// What a stored game has come to, for the page's question at its start
// whether to go on with it or to begin anew.
#pragma once

#include <optional>
#include <string>

namespace launcher {

// What the programs find as the hand-over file in install_path (as on their
// command tail, "/orvelant/"): none, one they read as a country and three
// numbers (the menu then skips the title and the introduction), or one they
// cannot read (damaged, or two whose names differ only in case), or one
// larger than any hand-over file the programs write (64 KiB), which is not
// read at all.
enum class StoredGame { none, readable, unreadable };
StoredGame stored_game(const std::string& install_path);

// One German line (UTF-8) on the hand-over file that the programs find in
// install_path (as on their command tail, "/orvelant/"): the countries in
// their order, each "gelesen und gespielt" once its game was played (its
// progress above 1) and "gelesen" when it is the one last opened. nullopt
// when there is no hand-over file; one the programs could not read (or two
// whose names differ only in case) says so.
std::optional<std::string> stored_progress_summary(const std::string& install_path);

}  // namespace launcher
