// What each step of the game tells its host: its keys with their German
// labels, where the ruler and the pointer are, and what a reader hears.
#pragma once

#include "game/game.h"

namespace tombel {

// The question with the pointer; told again whenever the pointer moves.
void tell_question(const Game& g);
void tell_answer(const Game& g);
void tell_round_won(const Game& g);
void tell_again(const Game& g);
void tell_bad_file(const Game& g);

}  // namespace tombel
