// The answer to a question: the right place beside the pointer, how far off
// it was, the chapter's label of the event and a short motif; a key goes on.
#include <cstdlib>
#include <string>

#include "game/drawing.h"
#include "game/game.h"
#include "game/keys.h"
#include "game/ruler.h"
#include "game/screen_layout.h"
#include "game/telling.h"
#include "game/texts.h"
#include "services/screen.h"
#include "services/system.h"

namespace tombel {
namespace {

// Up for right, down for wrong; in the background, so the screen is there at once.
constexpr const char* right_motif = "MB T160 L16 O3 C E G O4 C8";
constexpr const char* wrong_motif = "MB T120 L8 O2 E O1 A4";

constexpr TextPlace verdict_place{message_first_row, message_column, 15};
constexpr TextPlace label_place{message_first_row + 1, message_column, 11};
constexpr TextPlace go_on_place{message_first_row + 3, message_column, 7};

}  // namespace

Step show_answer(Game& g) {
  const Question& q = current_question(g);
  const int shown = year_at(g.pointer_x);
  g.answer_right = counts_as_right(shown, q.year);
  if (g.answer_right) ++g.right;
  svc::play_music(g.answer_right ? right_motif : wrong_motif);

  clear(message_area);
  print_at(verdict_place.row, verdict_place.column, g.answer_right ? right_place_colour : wrong_band_colour,
           verdict_word(g.answer_right));
  print_at(verdict_place.row, verdict_place.column + static_cast<int>(verdict_word(true).size()) + 1,
           verdict_place.colour, distance_text(shown, q.year));
  print_at(label_place, event_label(q));
  print_at(go_on_place, g.asked < questions_per_round ? "Weiter mit einer Taste" : "Zum Ergebnis mit einer Taste");
  show_right_place(g.pointer_x, q.year, g.answer_right);
  tell_answer(g);
  return Step::wait_on_answer;
}

Step wait_on_answer(Game& g) {
  if (next_key() == svc::key::esc) return Step::leave_to_menu;
  return g.asked < questions_per_round ? Step::ask_question : Step::show_score;
}

}  // namespace tombel
