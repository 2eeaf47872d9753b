/*
 * Prepares the ruler strip that the tests put into their folders, by playing the viewer through a
 * chapter, and reads texts and the pointer back out of grids and snapshots.
 */
#include "game_fixture.h"

namespace game_test {

const std::string& GameRun::viewer_strip() {
  static const std::string strip = [] {
    HeadlessRun viewer;
    write_bytes(viewer.install() / "COMMON.TMP", common_bytes("LET", 1, 1, 1));
    const auto records = read_lines(viewer.install() / "LET1.TXT").size();
    KeyScript keys(1, 0.05);
    // Down to the Enter line after the chapter's last record, Enter, and the game's first screen.
    keys.key("Down", static_cast<int>(records)).key("Enter").wait(1);
    viewer.script(keys.quit());
    const Result r = viewer.run("pelix", viewer.install_tail());
    // EXPECT because ASSERT needs a function returning void, and this lambda returns the bytes.
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return read_bytes(viewer.install() / "ZEIT.TMP");
  }();
  return strip;
}

std::string GameRun::trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // For a blank row npos would make substr throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string GameRun::frame_text(const std::vector<std::string>& grid, int row) {
  return trimmed(cells(grid, row, 2, 38));
}

int GameRun::pointer_x(const Picture& p) {
  // From the left, so a wider yellow row would give its leftmost x.
  for (int x = 0; x < 320; ++x)
    if (p.at(x, 144) == 14) return x;
  return -1;
}

}  // namespace game_test
