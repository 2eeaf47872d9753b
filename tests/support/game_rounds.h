// Playing rounds of the game in a key script, as a pupil who knows the
// years would (or one a century off). A round's six questions are drawn when
// it starts, so where the pointer is set does not change them: a first run
// of the script reads each question from the text grid, and the keys that
// answer it are then looked up in the country's question file.
//
//   GameRounds rounds(folder, work, [&](const std::vector<std::string>& lines) {
//     return run_program("tombel", lines, tail);
//   });
//   KeyScript script;                             // its next event: the first question is up
//   const auto asked = rounds.play(script, "LET", GameRounds::all(Aim::right));
//   script.key("Enter");                          // the round won: on to the menu
//
// The hand-over files of the installation are put back after the first run,
// so the script runs again from what the test set up.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_files.h"
#include "headless_run.h"
#include "key_script.h"

namespace orvelant_test {

namespace fs = std::filesystem;

enum class Aim { right, century_off };

class GameRounds {
 public:
  using Runner = std::function<Result(const std::vector<std::string>& script)>;
  using Aims = std::array<Aim, 6>;

  GameRounds(fs::path install, fs::path work, Runner run);

  static Aims all(Aim aim) { return {aim, aim, aim, aim, aim, aim}; }

  // The questions the round starting at the script's next event asks, in
  // their order, as the text grid shows them (UTF-8). Fails the test and
  // gives none when the first run cannot read them.
  std::vector<std::string> questions(const KeyScript& script);
  // Appends the round: for each question the keys that move the pointer,
  // Enter, and a key that goes on; after the last one the score is shown.
  // Gives the questions asked.
  std::vector<std::string> play(KeyScript& script, const std::string& country_code, const Aims& aims);

  // The keys that take the pointer from its start (x 170) to x: Up or Down by
  // 40 pixels, then Right or Left by one.
  static std::vector<std::string> keys_to(int x);
  // Where the pointer shows the year (x 10 is 1200, 2.5 years a pixel).
  static int place_of(int year);

 private:
  fs::path install_, work_;
  Runner run_;
  int probes_ = 0;
};

}  // namespace orvelant_test
