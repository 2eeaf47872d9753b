// First start or return from the viewer, and the title on the text screen.
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {

Step start_check(Menu& m) {
  handover::parse_command_tail(m.state);
  if (!handover::test_hand_over_file(m.state)) {
    reset_progress(m);
    svc::close_file(1);
    svc::delete_files(m.state.install_path + "CHECK.TMP");
    title_screen(m);
    svc::set_graphics_mode();
    return Step::show_background_map;
  }
  // CHECK.TMP stays open as file 1 until the next close-all.
  handover::read_hand_over_state(m.state);
  svc::set_graphics_mode();
  if (progress_sum(m) == 0) return Step::show_intro_texts;
  return Step::enter_main_screen;
}

void title_screen(Menu&) {
  svc::clear_screen();
  struct TitleLine {
    int row, column, colour;
    const char* text;
  };
  // The title three times, dark to bright, as a shadow.
  constexpr TitleLine lines[] = {
      {5, 34, 8, "Das ORVELANT"},
      {6, 34, 7, "Das ORVELANT"},
      {7, 34, 15, "Das ORVELANT"},
      {9, 40, 9, "von Bertholdo Tarvekow und Elka Wendrik"},
      {12, 35, 10, "Version 1.2"},
  };
  for (const auto& line : lines) {
    svc::locate(line.row, line.column);
    svc::set_text_colour(line.colour);
    svc::print_text(line.text, svc::newline);
  }
  // The shadow's copies of the title are read once.
  svc::StepView step{.name = "title",
                     .keys = {{"Space", "Weiter"}},
                     .regions = {{.name = "screen", .box = svc::whole_screen, .keys = "Space"}}};
  for (const auto& line : lines)
    if (step.texts.empty() || step.texts.back().text != line.text) step.texts.push_back({"title", line.text});
  svc::tell_step(step);
  // A little over seven seconds, or until any key; seconds_since keeps the
  // wait finite when the clock passes midnight.
  const float t0 = svc::seconds_since_midnight();
  const std::string no_key(1, '\0');
  for (;;) {
    if (svc::poll_key() > no_key) break;
    if (svc::seconds_since(t0) > 7) break;
  }
}

}  // namespace menu
