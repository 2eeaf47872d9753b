#include "launcher/stored_progress.h"

#include <array>
#include <string_view>

#include "handover/handover.h"
#include "services/system.h"

namespace launcher {
namespace {

struct Country {
  std::string_view code;
  std::string_view name;
};
constexpr std::array<Country, 3> countries = {{{"EST", "Estland"}, {"LET", "Lettland"}, {"LIT", "Litauen"}}};

}  // namespace

std::optional<std::string> stored_progress_summary(const std::string& install_path) {
  handover::State state;
  state.install_path = install_path;
  try {
    if (!handover::hand_over_file_exists(state)) return std::nullopt;
    handover::read_hand_over_state(state);
  } catch (const svc::FatalError&) {  // damaged, or twins of the name
    return "Der Spielstand l\u00e4sst sich nicht lesen";
  }
  std::string summary;
  for (std::size_t i = 0; i < countries.size(); ++i) {
    const bool played = state.progress[i + 1] > 1;
    if (!played && state.country_code != countries[i].code) continue;
    if (!summary.empty()) summary += ", ";
    (summary += countries[i].name) += played ? " gelesen und gespielt" : " gelesen";
  }
  return summary.empty() ? "Noch kein Land gelesen" : summary;
}

}  // namespace launcher
