// The screen before the main screen once every event has been played: end
// the program, start again with fresh counters, or go on reading.
#include <array>
#include <string>
#include <string_view>

#include "formats/reader_text.h"
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {
namespace {

// The three choices, on rows 5 to 7 inside the sentence, and what a reader
// hears of each.
struct EndChoice {
  int row;
  std::string_view printed, spoken;
};
constexpr std::array<EndChoice, 3> end_choices = {{
    {5, "das Spiel beenden,", "Das Spiel beenden"},
    {6, "von Vorne beginnen oder", "Von vorne beginnen"},
    {7, "weiter die Texte lesen", "Weiter die Texte lesen"},
}};
constexpr int end_choice_column = 1;

// Printed from row 1 down, one entry per row: the five empty entries fall on rows 4 to 8, and the
// choices are then drawn into rows 5 to 7, leaving 4 and 8 blank.
constexpr std::array<std::string_view, 10> sentence = {
    "Sie haben alle Ereignisse erfolgreich",
    "nachgespielt. Sie k\x94nnen jetzt",
    "w\x84hlen, ob Sie:",
    "", "", "", "", "",
    "wollen. Benutze Sie dazu die Courser-",
    "tasten und Enter.",
};

// Numbers run from 1 to 3. Anything else makes at() throw std::out_of_range; 0 wraps round to the
// largest size_t and is caught the same way.
const EndChoice& choice(int number) { return end_choices.at(static_cast<std::size_t>(number - 1)); }

// Redraws all three choices, so the one highlighted before goes back to colour 5 without being
// remembered.
void draw_end_choices(int highlighted) {
  for (int i = 1; i <= 3; ++i) {
    svc::locate(choice(i).row, end_choice_column);
    svc::set_text_colour(i == highlighted ? 13 : 5);
    svc::print_text(choice(i).printed, svc::newline);
  }
}

void tell_end_of_game(int highlighted) {
  svc::StepView step{.name = "end_of_game",
                     .keys = {{"Up", "Auswahl"}, {"Down", "Auswahl"}, {"Enter", "Best\x84tigen"}}};
  for (int i = 1; i <= 3; ++i) {
    const EndChoice& c = choice(i);
    // The box includes its last column, hence the - 1: the 18 characters of the first choice,
    // starting in column 1, end in column 18.
    step.regions.push_back({.name = "choice_" + std::to_string(i),
                            .box = svc::text_cells(c.row, end_choice_column, c.row,
                                                   end_choice_column + static_cast<int>(c.printed.size()) - 1),
                            .text = std::string(c.spoken),
                            .keys = keys_to_item(highlighted, i)});
  }
  std::string text;
  for (std::string_view line : sentence) formats::append_line(text, line);
  step.texts = {{"sentence", text}, {"choice", "Ausgew\x84hlt: " + std::string(choice(highlighted).spoken)}};
  svc::tell_step(step);
}

// The last character of the next key; for an extended key its scan code.
char wait_for_key() {
  for (;;) {
    const std::string k = svc::poll_key();
    // back() needs a non-empty string, so the empty result is ruled out first. A key ending in a
    // zero character is skipped and polling goes on.
    if (!k.empty() && k.back() != '\0') return k.back();
  }
}

}  // namespace

// Returns true only for choice 1. Choices 2 and 3 both return false and differ only in the reset
// of the counters.
bool show_end_of_game_screen(Menu& m) {
  svc::set_text_colour(10);
  svc::locate(1, 1);
  for (std::string_view line : sentence) svc::print_text(line, svc::newline);
  draw_end_choices(1);
  tell_end_of_game(1);

  int end_choice = 1;
  bool confirmed = false;
  while (!confirmed) {
    const char key = wait_for_key();
    const int previous = end_choice;
    if (key == svc::key::down) end_choice = end_choice + 1;
    if (key == svc::key::up) end_choice = end_choice - 1;
    // The selection wraps: Up on 1 gives 0 and becomes 3, Down on 3 gives 4 and becomes 1.
    if (end_choice < 1) end_choice = 3;
    if (end_choice > 3) end_choice = 1;
    if (key == svc::key::enter) confirmed = true;
    // Enter and unassigned keys leave the number as it was, so nothing is drawn or told again for
    // them.
    if (end_choice != previous) {
      draw_end_choices(end_choice);
      tell_end_of_game(end_choice);
    }
  }

  svc::clear_screen();
  // Cleared before the choice is looked at, so it is 0 whichever way the screen is left.
  m.viewer_requested = 0;
  if (end_choice == 1) return true;
  if (end_choice == 2) reset_progress(m);
  return false;
}

}  // namespace menu
