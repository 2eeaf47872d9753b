// The pictures of the headless host (PNG snapshots of the 320 x 200 screen)
// as palette indices, and the comparison of produced files with the
// expected ones of tests/expected/.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvelant_test {

namespace fs = std::filesystem;

// A PNG's pixels as palette indices of the 16 PC colours (-1 for any other colour).
struct Picture {
  int width = 0, height = 0;
  std::vector<int> pixels;
  int at(int x, int y) const;  // -1 outside the picture
  bool operator==(const Picture&) const = default;
};
// An empty picture when the file is missing or not a PNG.
Picture read_png(const fs::path& path);

// Pixels right of the menu's flags (whose frame shimmers) that differ
// between two pictures of its 320 x 200 screen.
int differing_right_of_flags(const Picture& a, const Picture& b);

// The colours of the lit pixels of a text cell (8x8; row and column from 1),
// sorted and each once.
std::vector<int> cell_colours(const Picture& picture, int row, int column);

// Compares a produced file with tests/expected/NAME: PNGs by their pixels,
// everything else byte for byte. ORVELANT_UPDATE_EXPECTED=1 rewrites the
// expected file instead (each rewritten one is printed; look at them).
void expect_matches_expected(const fs::path& produced, const std::string& expected_name);

}  // namespace orvelant_test
