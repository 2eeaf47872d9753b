/*
 * Works out the questions of a game round in a probe run, then adds the keys that answer them to
 * the caller's script. The probe plays a copy of that script and saves the text grid at each
 * question; the texts found there lead to years, the years to pointer positions, and those to key
 * presses. The probe runs on the same installation as the real run, so its hand-over files are
 * saved before and restored after.
 */
#include "game_rounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "files.h"
#include "text_grid.h"

namespace orvelant_test {
namespace {

// At 2.5 years a pixel, 40 pixels are a century; x 170 stands for 1600 and x 310 for 1950.
constexpr int start_x = 170, century_pixels = 40, last_x = 310;
// The question stands centred in row 7 of the frame, columns 2..39.
constexpr int question_row = 7, frame_column = 2, frame_width = 38;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The hand-over files a run of the chain may write, as they were.
class HandOverFiles {
 public:
  explicit HandOverFiles(const fs::path& install) : install_(install) {
    // kept_ runs parallel to names; nullopt marks a file that did not exist, which put_back() then
    // removes instead of writing it empty.
    for (const char* name : names)
      kept_.push_back(fs::exists(install / name) ? std::optional(read_bytes(install / name)) : std::nullopt);
  }
  void put_back() const {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (kept_[i]) {
        write_bytes(install_ / names[i], *kept_[i]);
      } else {
        fs::remove(install_ / names[i]);
      }
    }
  }

 private:
  static constexpr std::array<const char*, 3> names = {"COMMON.TMP", "CHECK.TMP", "ZEIT.TMP"};
  fs::path install_;
  std::vector<std::optional<std::string>> kept_;
};

}  // namespace

GameRounds::GameRounds(fs::path install, fs::path work, Runner run)
    : install_(std::move(install)), work_(std::move(work)), run_(std::move(run)) {}

std::vector<std::string> GameRounds::questions(const KeyScript& script) {
  // Each question read, then answered at once, up to the sixth: the game
  // never gets to the score, so it writes nothing.
  KeyScript probe = script;
  // The counter gives each probe file names of its own, so a later call cannot read the grids of
  // an earlier one.
  const std::string prefix = "round" + std::to_string(++probes_) + "_question";
  for (int n = 1; n <= 6; ++n) {
    probe.text(prefix + std::to_string(n) + ".txt");
    if (n < 6) probe.key("Enter").key("Space");
  }
  const HandOverFiles before(install_);
  const Result r = run_(probe.quit());
  std::vector<std::string> asked;
  for (int n = 1; n <= 6; ++n) {
    // The script writes to "@", the run's working folder, so work_ has to be that same folder.
    const auto grid = read_lines(work_ / (prefix + std::to_string(n) + ".txt"));
    asked.push_back(trimmed(cells(grid, question_row, frame_column, frame_width)));
  }
  before.put_back();
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return asked;
}

std::vector<std::string> GameRounds::play(KeyScript& script, const std::string& country_code, const Aims& aims) {
  const std::vector<std::string> asked = questions(script);
  // questions() gives six entries, one for each aim.
  for (std::size_t n = 0; n < asked.size(); ++n) {
    const std::optional<int> year = question_year(install_ / (country_code + "SPIEL.TXT"), asked[n]);
    if (!year) {
      ADD_FAILURE() << "question " << n + 1 << " \"" << asked[n] << "\" is not in " << country_code << "SPIEL.TXT";
      return asked;
    }
    int x = place_of(*year);
    // A century later, or earlier where that would pass x 310: 1900 is at x 290, and 330 is too
    // far, so the pointer goes to 250, which is 1800.
    if (aims[n] == Aim::century_off) x += x + century_pixels <= last_x ? century_pixels : -century_pixels;
    script.keys(keys_to(x)).key("Enter").key("Space");
  }
  return asked;
}

std::vector<std::string> GameRounds::keys_to(int x) {
  // Division truncates towards zero, so both parts share a sign: for x 13 the distance -157 gives
  // -3 and -37, thus three Down and 37 Left.
  const int centuries = (x - start_x) / century_pixels, pixels = (x - start_x) % century_pixels;
  std::vector<std::string> keys(static_cast<std::size_t>(std::abs(centuries)), centuries > 0 ? "Up" : "Down");
  keys.insert(keys.end(), static_cast<std::size_t>(std::abs(pixels)), pixels > 0 ? "Right" : "Left");
  return keys;
}

// Neighbouring years can share a pixel: 1600 and 1601 both give 170.
int GameRounds::place_of(int year) { return 10 + static_cast<int>(std::lround((year - 1200) / 2.5)); }

}  // namespace orvelant_test
