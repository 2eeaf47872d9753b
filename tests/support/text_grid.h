// Reading the text grids of the headless host: UTF-8 lines, one character a
// cell, trailing blanks dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvelant_test {

// Row r (from 1) of a text grid, or "" outside it.
inline std::string grid_row(const std::vector<std::string>& grid, int row) {
  return row >= 1 && row <= static_cast<int>(grid.size()) ? grid[static_cast<std::size_t>(row - 1)] : std::string();
}

// The characters of a grid line from a column (from 1) on.
inline std::string from_column(const std::string& line, int column) {
  std::size_t at = 0;
  for (int skipped = 1; skipped < column && at < line.size(); ++skipped) {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return line.substr(at);
}

// count cells of a grid row from a column on; the cells past the end of the
// line are the blanks the grid dropped.
inline std::string cells(const std::vector<std::string>& grid, int row, int column, int count) {
  const std::string rest = from_column(grid_row(grid, row), column);
  std::string result;
  std::size_t at = 0;
  for (int n = 0; n < count; ++n) {
    if (at >= rest.size()) {
      result += ' ';
      continue;
    }
    std::size_t end = at + 1;
    while (end < rest.size() && (static_cast<unsigned char>(rest[end]) & 0xC0) == 0x80) ++end;
    result += rest.substr(at, end - at);
    at = end;
  }
  return result;
}

// Whether any of the lines (of a grid or a file) holds the text.
inline bool any_line_contains(const std::vector<std::string>& lines, std::string_view text) {
  for (const auto& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace orvelant_test
