#include "launcher/stored_progress.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "handover/handover.h"
#include "services/system.h"
#include "services/system/host_paths.h"

namespace launcher {
namespace {

struct Country {
  std::string_view code;
  std::string_view name;
};
constexpr std::array<Country, 3> countries = {{{"EST", "Estland"}, {"LET", "Lettland"}, {"LIT", "Litauen"}}};

// A hand-over file holds a country code and three numbers, a few bytes as
// the programs write it. A larger one is none of theirs: it is not read,
// since its items may run to the end of gigabytes.
constexpr std::uintmax_t hand_over_file_limit = 64 * 1024;

bool within_hand_over_file_limit(const handover::State& state) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(svc::resolve_dos_path(state.install_path + "COMMON.TMP"), error);
  return !error && size <= hand_over_file_limit;
}

// Reads the hand-over file of state.install_path into state, as the menu does at its start.
StoredGame read_stored_game(handover::State& state) {
  try {
    if (!handover::hand_over_file_exists(state)) return StoredGame::none;
    if (!within_hand_over_file_limit(state)) return StoredGame::unreadable;
    handover::read_hand_over_state(state);
    return StoredGame::readable;
  } catch (const svc::FatalError&) {  // damaged, or twins of the name
    return StoredGame::unreadable;
  }
}

}  // namespace

StoredGame stored_game(const std::string& install_path) {
  handover::State state;
  state.install_path = install_path;
  return read_stored_game(state);
}

std::optional<std::string> stored_progress_summary(const std::string& install_path) {
  handover::State state;
  state.install_path = install_path;
  switch (read_stored_game(state)) {
    case StoredGame::none: return std::nullopt;
    case StoredGame::unreadable: return "Der Spielstand l\u00e4sst sich nicht lesen";
    case StoredGame::readable: break;
  }
  std::string summary;
  for (std::size_t i = 0; i < countries.size(); ++i) {
    // Progress counts from 1, the table from 0. With progress[1] = 2, progress[2] = 1 and the code
    // LET, the line reads "Estland gelesen und gespielt, Lettland gelesen".
    const bool played = state.progress[i + 1] > 1;
    if (!played && state.country_code != countries[i].code) continue;
    if (!summary.empty()) summary += ", ";
    (summary += countries[i].name) += played ? " gelesen und gespielt" : " gelesen";
  }
  // Still empty when no progress is above 1 and the country code matches no table entry.
  return summary.empty() ? "Noch kein Land gelesen" : summary;
}

}  // namespace launcher
