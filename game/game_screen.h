// What every screen of the game has: the title row with the country, the
// question's frame, and the parts of it that steps rewrite.
#pragma once

#include <string>

#include "game/game.h"

namespace tombel {

// "Zeitreise: Lettland"; "Zeitreise" alone for a code that names no country.
std::string title_text(const Game& g);
std::string country_name(const Game& g);
// The graphics mode, the title and the empty frame.
void draw_game_screen(const Game& g);
// The frame's inside, the rows below it and the years above the ruler.
void clear_texts();

}  // namespace tombel
