// Where the word for a saved printout or picture goes while the window is
// fullscreen, where no title bar shows it: in the black margin beside the
// 4:3 picture, or where that margin is too narrow for it, in a band over
// the window's lower edge. Never into the emulated screen itself, so its
// pictures and the tests that read them are unaffected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hosts/window/window_layout.h"

namespace svc::host {

struct WordLayout {
  Area box;                        // the black box with the text inside; empty: nowhere to show it
  int scale = 1;                   // every pixel of the 8x8 font as scale x scale window pixels
  std::vector<std::string> lines;  // code page 437, one text row each
  bool over_picture = false;       // the band over the window's edge, not a margin
};

// The text rows start `word_padding` inside the box, one below the other with
// `word_line_gap` between them.
inline constexpr int word_padding = 8;
inline constexpr int word_line_gap = 4;

// The word (code page 437) in a window of that size whose picture lies at
// `picture`: the largest scale up to 3 at which it fits the margin beside or
// below the picture, wrapped at blanks and after "/" and "-", the box at the
// margin's lower end; without room there, a band across the window's lower
// edge, three rows at most.
WordLayout lay_out_word(int window_width, int window_height, const Area& picture, std::string_view word);

}  // namespace svc::host
