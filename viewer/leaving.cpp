// Leaving the viewer: back to the menu program, or on to the game with the
// bottom strip of the screen. COMMON.TMP is written back as it was read.
#include "services/screen.h"
#include "services/system.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

// ZEIT.TMP holds the first 19650 bytes of the strip buffer: the strip's image
// array (9604 bytes) and the zeros after it.
constexpr long strip_file_length = 19650;

void write_hand_over_file(const Viewer& v) {
  svc::statement([&] { handover::write_hand_over_state(v.state); });
}

}  // namespace

// Each ends the program: run_program replaces it, or, when the start fails
// in skip-on-error mode, the viewer simply returns and ends normally.
void leave_to_menu(Viewer& v) {
  write_hand_over_file(v);
  svc::statement([&] { svc::run_program(v.state.install_path + "LUMARO.EXE"); });
}

void leave_to_game(Viewer& v) {
  svc::statement([&] { svc::get_image(0, 140, 319, 199, v.strip_buffer); });
  svc::statement([] { svc::draw_line(0, 0, 320, 243, 0, svc::Shape::filled_box); });
  write_hand_over_file(v);
  svc::statement([&] { svc::save_image_file(v.state.install_path + "ZEIT.TMP", v.strip_buffer, strip_file_length); });
  svc::statement([&] { svc::run_program(v.state.install_path + "TOMBEL.EXE"); });
}

}  // namespace viewer
