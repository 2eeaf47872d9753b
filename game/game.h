// The game's program-wide state and its steps. Each screen is a step that
// does its work and names the step that follows; run_game() runs them one
// after another, so the stack never grows however many rounds are played.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "handover/handover.h"

namespace tombel {

inline constexpr int questions_per_round = 6;
// Right answers a round needs to open the country's next chapter.
inline constexpr int right_to_win = 4;
// The question table of a country holds this many.
inline constexpr int most_questions = 100;
// The frame's row holds a question of at most this many characters.
inline constexpr int question_width = 38;

enum class Step {
  load_questions,
  show_bad_file,
  wait_on_bad_file,
  start_round,
  ask_question,
  wait_on_pointer,
  show_answer,
  wait_on_answer,
  show_score,
  open_next_chapter,
  wait_on_next_chapter,
  ask_again,
  wait_on_again,
  leave_to_menu,
  end,  // the program ends normally
};

struct Question {
  int year = 0;
  std::string text;   // the event in words
  std::string label;  // the chapter's label that begins with the year; "" where none does
};

// Why the game cannot begin: the file (its DOS name), the line (0: the file
// as a whole) and what is wrong, in German.
struct BadFile {
  std::string file;
  int line = 0;
  std::string reason;
};

struct Game {
  handover::State state;  // printer_port, install_path, country_code, progress
  int country = 0;        // 1 Estonia, 2 Latvia, 3 Lithuania; 0 any other code

  // What the viewer saved: the strip (0,140)-(319,199) with its time ruler.
  std::array<std::int16_t, 9826> strip{};

  std::array<Question, most_questions> questions{};
  int question_count = 0;
  BadFile bad_file;

  // The round: the questions drawn (indices into questions), how many have
  // been asked (the one shown is number `asked`), and how many were right.
  std::array<int, questions_per_round> drawn{};
  int asked = 0;
  int right = 0;

  // The pointer above the ruler, in pixels; where it was set, and whether that was right.
  int pointer_x = 0;
  bool answer_right = false;

  // After a round won: the chapter it opened (0 when every chapter was open already).
  int opened_chapter = 0;
};

const Question& current_question(const Game& g);

// Start-up: the hand-over check, COMMON.TMP and ZEIT.TMP; false when the
// program ends right there (no hand-over file).
bool start_up(Game& g);

Step load_questions(Game& g);
Step show_bad_file(Game& g);
Step wait_on_bad_file(Game& g);
Step start_round(Game& g);
Step ask_question(Game& g);
Step wait_on_pointer(Game& g);
Step show_answer(Game& g);
Step wait_on_answer(Game& g);
Step show_score(Game& g);
Step open_next_chapter(Game& g);
Step wait_on_next_chapter(Game& g);
Step ask_again(Game& g);
Step wait_on_again(Game& g);
Step leave_to_menu(Game& g);

}  // namespace tombel
