// A run of the real viewer on the headless host: a
// fresh installation folder with the built data, a key script, and what the
// run left behind (exit code, output, files, snapshots and text grids).
#pragma once

#include "tests/support/program_run.h"

namespace viewer_test {

namespace fs = std::filesystem;
using namespace orvelant_test;

// A chapter record as a line of a chapter file (code page 437 text).
inline std::string record(int colour, int time, const std::string& label, const std::string& text) {
  return std::to_string(colour) + "," + std::to_string(time) + ",\"" + label + "\",\"" + text + "\"\r\n";
}

// A 30-character text: the words padded with blanks.
inline std::string padded(const std::string& words) { return words + std::string(30 - words.size(), ' '); }

// The 30 cells of the text window in row r (columns 2..31) of a text grid.
inline std::string window_row(const std::vector<std::string>& grid, int row) { return cells(grid, row, 2, 30); }

// One pixel row of a snapshot's time bar (rows 162 to 168), a character a
// pixel: '#' blue, '.' black, '?' any other colour.
inline std::string time_bar_row(const Picture& p, int y = 165) {
  std::string row;
  for (int x = 0; x < 320; ++x) row += p.at(x, y) == 1 ? '#' : p.at(x, y) == 0 ? '.' : '?';
  return row;
}

// A time bar row blue from x 0 to last_blue (-1: none), black after it.
inline std::string time_bar_to(int last_blue) {
  return std::string(static_cast<std::size_t>(last_blue + 1), '#') + std::string(static_cast<std::size_t>(319 - last_blue), '.');
}

// 9 blanks, the label made 25 long, the divider, the text, CR LF.
inline std::string printout_line(const std::string& label, const std::string& text) {
  std::string made = label.substr(0, 25);
  made.resize(25, ' ');
  return std::string(9, ' ') + made + "  \xb3  " + text + "\r\n";
}

inline std::string fillers(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += " \r\n";
  return bytes;
}

// The printout of the fixture chapter's lines (all but the Enter lines).
inline std::string chapter_printout(int count, const std::vector<int>& left_out, int filler_count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n)
    if (std::find(left_out.begin(), left_out.end(), n) == left_out.end())
      bytes += printout_line("Label " + std::to_string(n), padded("Zeile " + std::to_string(n)));
  return bytes + fillers(filler_count);
}

class ViewerRun : public ProgramRun {
 protected:
  // A chapter file of the installation with lines "Zeile 1" (or from first) ... : colours
  // 1..12 in turn, time position 10 per line, label "Label n"; the lines in
  // enter_lines get colour 13.
  void write_chapter(const std::string& name, int count, const std::vector<int>& enter_lines = {}, int first = 1) {
    std::string bytes;
    for (int n = first; n < first + count; ++n) {
      const bool enter = std::find(enter_lines.begin(), enter_lines.end(), n) != enter_lines.end();
      bytes += record(enter ? 13 : 1 + (n - 1) % 12, 10 * n, "Label " + std::to_string(n),
                      padded("Zeile " + std::to_string(n)));
    }
    write_bytes(folder / name, bytes);
  }

  // Runs the program with the printer and the folder on its tail and the
  // script lines; "@" in a script line stands for the work folder. LPT1's
  // bytes go to lpt1.txt of the work folder.
  Result run(const std::vector<std::string>& script, const std::string& program_name = "pelix",
             const std::string& printer = "LPT1") {
    return run_program(program_name, script, headless().install_tail(printer),
                       {"ORVELANT_LPT1=" + out("lpt1.txt").string()});
  }
};

}  // namespace viewer_test
