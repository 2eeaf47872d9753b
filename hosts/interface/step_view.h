// What a step of a program shows, in plain values: the step tells it to its
// host when it starts and whenever what it shows changes (svc::tell_step in
// services/system.h). Each host does what it can with it: the page turns a
// tap on a region into the keys a user would press and speaks the texts, the
// headless host logs it for tests, the window may ignore it. Nothing below
// the programs learns the layout of a screen from anywhere else.
//
// Texts are code page 437, as everything the programs print. Keys are named
// as in the headless host's scripts ("Up", "Enter", "F1", "J"); a sequence is
// its keys separated by blanks ("J Enter").
#pragma once

#include <string>
#include <vector>

namespace svc {

// A key (or a sequence of keys) the step takes, with what it does in German
// ("Enter" "Lesen"; "J Enter" "Ja" in the quit question).
struct StepKey {
  std::string keys;
  std::string label;
};

// A rectangle in screen pixels, both corners inside (x 0..319, y 0..199).
// The 80x25 text screen is told in the same 320x200 grid (a character is
// 4 pixels wide there).
struct StepBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The pixels of the 40x25 graphics text grid's cells from (first_row,
// first_column) to (last_row, last_column), counted from 1.
constexpr StepBox text_cells(int first_row, int first_column, int last_row, int last_column) {
  return {8 * (first_column - 1), 8 * (first_row - 1), 8 * last_column - 1, 8 * last_row - 1};
}

// The whole picture: a step whose every tap is the same key.
inline constexpr StepBox whole_screen{0, 0, 319, 199};

// A region of positions, such as the text window's lines or the time
// ruler: a tap at a point moves the step's position there. The position is
// `at` (pixels along `axis`, 'x' or 'y'); one press of `less` or `more`
// moves it by `unit` pixels, one of `far_less` or `far_more` (where given)
// by `far_unit`. unit 0: the region is no scale.
struct StepScale {
  char axis = 'y';
  int unit = 0;
  int at = 0;
  std::string less, more;
  int far_unit = 0;
  std::string far_less, far_more;
};

// A named region the step drew, from the same table its drawing uses.
// `text` is what a reader is told of it ("Flagge Lettlands"); a tap or click
// on it presses `keys` ("" presses nothing). Where regions overlap, the one
// listed first takes the tap (a step lists the small ones before the large).
struct StepRegion {
  std::string name;
  StepBox box;
  std::string text;
  std::string keys;
  StepScale scale;
};

// A text a reader needs, named ("fact_sheet", "current_line", "label",
// "question"), in the order a reader takes them. A reader is told a step's
// texts from the first one that differs from the step told before (all of
// them when the step's name changes), so a step lists what stays (the
// question) before what changes (the answer).
struct StepText {
  std::string name;
  std::string text;
};

struct StepView {
  // The step's name ("main_screen", "quit_question", "chapter_text", ...).
  std::string name;
  // A question the user answers with one of the step's keys, shown by the
  // page as a dialog.
  bool question = false;
  std::vector<StepKey> keys;
  std::vector<StepRegion> regions;
  std::vector<StepText> texts;
};

}  // namespace svc
