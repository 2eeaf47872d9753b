// The game: the chapter's events placed on its own time ruler. It takes the
// hand-over file and the viewer's strip, asks a round of questions, and on a
// round won opens the country's next chapter before the menu follows.
#pragma once

namespace tombel {

void run_game();

}  // namespace tombel
