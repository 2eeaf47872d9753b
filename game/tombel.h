// The game stand-in: shows the strip the viewer saved, and on "J" counts the
// chapter's historical event as played before it goes back to the menu.
#pragma once

#include <string>

#include "handover/handover.h"

namespace tombel {

// 1 EST, 2 LET, 3 LIT, 0 any other code.
int country_number(const std::string& country_code);
// How many chapter files EST1.TXT, EST2.TXT, ... the installation has for the
// country, counting up to the first one missing.
int chapter_files(const handover::State& state);
// The played country's counter one higher, at most to its number of chapters.
void count_event_as_played(handover::State& state);

void run_game();

}  // namespace tombel
