// What a stored game has come to, for the page's question at its start
// whether to go on with it or to begin anew.
#pragma once

#include <optional>
#include <string>

namespace launcher {

// One German line (UTF-8) on the hand-over file that the programs find in
// install_path (as on their command tail, "/orvelant/"): the countries in
// their order, each "gelesen und gespielt" once its game was played (its
// progress above 1) and "gelesen" when it is the one last opened. nullopt
// when there is no hand-over file; one the programs could not read (or two
// whose names differ only in case) says so.
std::optional<std::string> stored_progress_summary(const std::string& install_path);

}  // namespace launcher
