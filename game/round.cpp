// A round: six questions drawn, each asked in the frame with the pointer
// on the ruler, which the arrow keys move until Enter sets it.
#include <array>
#include <numeric>
#include <string>

#include "game/drawing.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "game/keys.h"
#include "game/ruler.h"
#include "game/screen_layout.h"
#include "game/telling.h"
#include "services/screen.h"
#include "services/system.h"

namespace tombel {
namespace {

// Six different questions: the first six of a shuffle of them all.
void draw_questions(Game& g) {
  std::array<int, most_questions> order{};
  // Only the first question_count places get an index; the rest stay 0 and lie outside the draw.
  std::iota(order.begin(), order.begin() + g.question_count, 0);
  for (int i = 0; i < questions_per_round; ++i) {
    // Picks among the places not yet drawn, i to question_count - 1, as long as random_unit stays
    // below 1: with 10 questions, i 2 and 0.5 it is 2 + 4 = 6. Loading refuses fewer than six
    // questions, so there is one left to pick each time.
    const int pick = i + static_cast<int>(svc::random_unit() * static_cast<float>(g.question_count - i));
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(pick)]);
    g.drawn[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(i)];
  }
}

void show_key_help() {
  for (const KeyHelpRow& row : key_help) {
    print_at(row.row, message_column, key_colour, row.keys);
    print_at(row.row, meaning_column, meaning_colour, row.meaning);
  }
}

void show_question_number(const Game& g) {
  print_at(question_number_place, "Frage " + std::to_string(g.asked) + " von " + std::to_string(questions_per_round));
}

void move_pointer(Game& g, int pixels) {
  const int x = moved_on_ruler(g.pointer_x, pixels);
  // At an end of the ruler the clamp gives the same x back, and nothing is redrawn or told.
  if (x == g.pointer_x) return;
  // Needs the old x, so it comes before pointer_x is overwritten.
  erase_pointer(g.pointer_x);
  g.pointer_x = x;
  draw_pointer(x);
  show_pointer_year(x);
  tell_question(g);
}

}  // namespace

Step start_round(Game& g) {
  draw_questions(g);
  // current_question reads drawn[asked - 1], so there is no current question until ask_question
  // counts up.
  g.asked = 0;
  g.right = 0;
  draw_game_screen(g);
  return Step::ask_question;
}

Step ask_question(Game& g) {
  // Counted first, since the number shown, current_question and tell_question all go by it.
  ++g.asked;
  g.pointer_x = pointer_start_x;
  clear_texts();
  show_question_number(g);
  print_in_frame(asking_place, "Wann war das?");
  print_in_frame(event_place, current_question(g).text);
  show_key_help();
  draw_ruler(g.strip);
  // After draw_ruler, which clears the zone the pointer stands in.
  draw_pointer(g.pointer_x);
  show_pointer_year(g.pointer_x);
  tell_question(g);
  return Step::wait_on_pointer;
}

Step wait_on_pointer(Game& g) {
  for (;;) {
    const int key = next_key();
    if (key == svc::key::left) move_pointer(g, -1);
    if (key == svc::key::right) move_pointer(g, 1);
    // A century is 40 pixels; from x 30, Down stops at 10, the ruler's first.
    if (key == svc::key::down) move_pointer(g, -century_pixels);
    if (key == svc::key::up) move_pointer(g, century_pixels);
    if (key == svc::key::enter) return Step::show_answer;
    if (key == svc::key::esc) return Step::leave_to_menu;
  }
}

}  // namespace tombel
