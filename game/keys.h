// The keys as the game's steps take them: by the last character of what
// poll_key returns, so "M" moves like Right, as in the other programs.
#pragma once

namespace tombel {

// Waits for the next key and gives its code.
int next_key();
bool is_yes(int key);
bool is_no(int key);

}  // namespace tombel
