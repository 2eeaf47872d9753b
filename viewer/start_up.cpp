// Start-up: the command tail, the start check and the hand-over state, and the
// marker colours of the selected country.
#include <algorithm>
#include <array>
#include <string>

#include "services/screen.h"
#include "services/system.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

struct CountryMarker {
  const char* code;
  int number;
  std::array<int, 9> colours;  // pixel rows of the marker, top to bottom
};

// Three pixel rows per stripe of the country's flag. Compared in this order.
constexpr std::array<CountryMarker, 3> country_markers = {{
    {"LIT", 3, {14, 14, 14, 2, 2, 2, 4, 4, 4}},
    {"LET", 2, {4, 4, 4, 4, 15, 4, 4, 4, 4}},
    {"EST", 1, {1, 1, 1, 0, 0, 0, 15, 15, 15}},
}};

void set_marker_colours(Viewer& v) {
  for (const auto& country : country_markers) {
    // Exact comparison: a code in another case or with extra characters
    // leaves the number and the colours at 0.
    if (v.state.country_code == country.code) {
      v.country_number = country.number;
      std::copy(country.colours.begin(), country.colours.end(), v.marker_colours.begin() + 1);
      return;
    }
  }
}

}  // namespace

bool start_up(Viewer& v) {
  handover::parse_command_tail(v.state);
  if (!handover::test_hand_over_file(v.state)) {
    // Still on the text screen the program found: no window, no keyboard.
    svc::print_text("Bitte starten Sie zuerst GALPENIX.EXE", svc::newline);
    svc::close_file(1);
    return false;
  }
  handover::read_hand_over_state(v.state);
  svc::close_file(1);
  set_marker_colours(v);
  return true;
}

}  // namespace viewer
