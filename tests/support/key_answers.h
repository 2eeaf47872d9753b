// The pictures that answer a key in the window, from the program's timing
// lines: how long until the last of them, and how many there are (one
// whole picture per key is right; a screen shown in pieces is more).
//
// The main screen's frame shimmers at every clock tick, a picture of its
// own; so the key is pressed just after a tick, and the answer is what is
// presented from the key up to the first tick after its first picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "x_session.h"

namespace orvelant_test {

// A part of the screen in screen pixels, both corners in it.
struct ScreenBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool operator==(const ScreenBox&) const = default;
};

// What a picture's timing line says it changed ("... presented in
// 18,16-102,65 at T us"); nullopt for a line that says none.
std::optional<ScreenBox> changed_box(const std::string& line);

struct KeyAnswer {
  double final_ms = 0;  // from the key to the answer's last picture
  int pictures = 0;
  std::vector<ScreenBox> changed;  // by each picture of the answer
  // What the first picture after the answer changed, where one came within
  // two clock ticks: on the main screen, the shimmer of the frame.
  std::optional<ScreenBox> changed_after;
};

// Presses the key and gathers its answer (of whichever program of the chain
// is running); nullopt when no picture comes within `patience`.
std::optional<KeyAnswer> answer_to_key(XSession& x, const WindowProgram& run, unsigned long keysym,
                                       milliseconds patience);

}  // namespace orvelant_test
