// The screen before the main screen once every event has been played: end
// the program, start again with fresh counters, or go on reading.
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {
namespace {

constexpr const char* end_choice_texts[] = {"", "das Spiel beenden,", "von Vorne beginnen oder",
                                            "weiter die Texte lesen"};

void draw_end_choices(int highlighted) {
  for (int i = 1; i <= 3; ++i) {
    svc::locate(i + 4, 1);
    svc::set_text_colour(i == highlighted ? 13 : 5);
    svc::print_text(end_choice_texts[i], svc::newline);
  }
}

// The last character of the next key; for an extended key its scan code.
char wait_for_key() {
  for (;;) {
    const std::string k = svc::poll_key();
    if (!k.empty() && k.back() != '\0') return k.back();
  }
}

}  // namespace

bool show_end_of_game_screen(Menu& m) {
  // The choices stand on rows 5 to 7, inside the sentence.
  svc::set_text_colour(10);
  svc::locate(1, 1);
  constexpr const char* sentence[] = {
      "Sie haben alle Ereignisse erfolgreich",
      "nachgespielt. Sie k\x94nnen jetzt",
      "w\x84hlen, ob Sie:",
      "", "", "", "", "",
      "wollen. Benutze Sie dazu die Courser-",
      "tasten und Enter.",
  };
  for (const char* line : sentence) svc::print_text(line, svc::newline);
  draw_end_choices(1);

  int end_choice = 1;
  bool confirmed = false;
  while (!confirmed) {
    const char key = wait_for_key();
    const int previous = end_choice;
    if (key == svc::key::down) end_choice = end_choice + 1;
    if (key == svc::key::up) end_choice = end_choice - 1;
    if (end_choice < 1) end_choice = 3;
    if (end_choice > 3) end_choice = 1;
    if (key == svc::key::enter) confirmed = true;
    if (end_choice != previous) draw_end_choices(end_choice);
  }

  svc::clear_screen();
  m.viewer_requested = 0;
  if (end_choice == 1) return true;
  if (end_choice == 2) reset_progress(m);
  return false;
}

}  // namespace menu
