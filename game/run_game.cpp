// The game's steps, run one after another from a single loop.
#include <memory>

#include "game/game.h"
#include "game/tombel.h"

namespace tombel {
namespace {

// Runs one step and returns the step it names. Every Step value has its case and there is no
// default, so a compiler can warn when a new one is left out.
Step dispatch(Game& g, Step step) {
  switch (step) {
    case Step::load_questions:
      return load_questions(g);
    case Step::show_bad_file:
      return show_bad_file(g);
    case Step::wait_on_bad_file:
      return wait_on_bad_file(g);
    case Step::start_round:
      return start_round(g);
    case Step::ask_question:
      return ask_question(g);
    case Step::wait_on_pointer:
      return wait_on_pointer(g);
    case Step::show_answer:
      return show_answer(g);
    case Step::wait_on_answer:
      return wait_on_answer(g);
    case Step::show_score:
      return show_score(g);
    case Step::open_next_chapter:
      return open_next_chapter(g);
    case Step::wait_on_next_chapter:
      return wait_on_next_chapter(g);
    case Step::ask_again:
      return ask_again(g);
    case Step::wait_on_again:
      return wait_on_again(g);
    case Step::leave_to_menu:
      return leave_to_menu(g);
    case Step::end:
      break;
  }
  // Reached with Step::end, which stops the loop in run_game.
  return Step::end;
}

}  // namespace

// asked counts from 1 and drawn from 0: with asked 3 this is the question at drawn[2]. It needs
// asked to be at least 1, so after start_round it holds only once ask_question has counted.
const Question& current_question(const Game& g) {
  return g.questions[static_cast<std::size_t>(g.drawn[static_cast<std::size_t>(g.asked - 1)])];
}

void run_game() {
  // The strip and the question table are too big for the stack.
  auto g = std::make_unique<Game>();
  // start_up sets the country and the strip that later steps read; when it gives false, no step
  // runs.
  if (!start_up(*g)) return;
  Step step = Step::load_questions;
  while (step != Step::end) step = dispatch(*g, step);
}

}  // namespace tombel
