// The game stand-in: shows the strip the viewer saved, and on "J" counts the
// chapter's historical event as played before it goes back to the menu.
#pragma once

namespace tombel {

void run_game();

}  // namespace tombel
