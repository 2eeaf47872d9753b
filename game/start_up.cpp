// Start-up: the hand-over check as every program of the chain makes it, the
// hand-over state, the viewer's strip, and the random numbers seeded as the
// menu seeds them.
#include <string>

#include "game/game.h"
#include "services/screen.h"
#include "services/system.h"

namespace tombel {
namespace {

// 1 EST, 2 LET, 3 LIT, 0 any other code.
int country_number(const std::string& country_code) {
  if (country_code == "EST") return 1;
  if (country_code == "LET") return 2;
  if (country_code == "LIT") return 3;
  return 0;
}

}  // namespace

bool start_up(Game& g) {
  handover::parse_command_tail(g.state);
  if (!handover::test_hand_over_file(g.state)) {
    svc::print_text("Bitte starten Sie zuerst GALPENIX.EXE", svc::newline);
    svc::close_file(1);
    return false;
  }
  svc::close_file(1);
  handover::read_hand_over_state(g.state);
  g.country = country_number(g.state.country_code);
  svc::load_image_file(g.state.install_path + "ZEIT.TMP", g.strip);
  svc::seed_random(-svc::seconds_since_midnight());
  return true;
}

}  // namespace tombel
