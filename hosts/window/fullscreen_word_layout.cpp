#include "hosts/window/fullscreen_word_layout.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace svc::host {
namespace {

constexpr int glyph_size = 8;
constexpr int largest_scale = 3;
constexpr int band_rows = 3;

// The word in the pieces a row may end after: words at blanks, and paths
// and file names after each "/" and "-".
struct Piece {
  std::string text;
  bool after_blank = false;
};

std::vector<Piece> pieces_of(std::string_view word) {
  std::vector<Piece> pieces;
  Piece current;
  for (const char c : word) {
    if (c == ' ') {
      if (!current.text.empty()) pieces.push_back(current);
      current = {{}, true};
      continue;
    }
    current.text += c;
    if (c == '/' || c == '-') {
      pieces.push_back(current);
      current = {};
    }
  }
  if (!current.text.empty()) pieces.push_back(current);
  return pieces;
}

// Rows of at most `columns` characters; nullopt when a piece alone is longer.
std::optional<std::vector<std::string>> wrapped(const std::vector<Piece>& pieces, int columns) {
  const auto room = static_cast<std::size_t>(columns);
  std::vector<std::string> rows;
  std::string row;
  for (const Piece& piece : pieces) {
    if (piece.text.size() > room) return std::nullopt;
    const std::string joined = row.empty() ? piece.text : row + (piece.after_blank ? " " : "") + piece.text;
    if (joined.size() <= room) {
      row = joined;
      continue;
    }
    rows.push_back(row);
    row = piece.text;
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

struct Fit {
  int scale = 0;
  std::vector<std::string> rows;
  int width = 0, height = 0;  // of the box around them
};

// The largest scale at which the word fits into width x height with at most max_rows rows.
std::optional<Fit> largest_fit(const std::vector<Piece>& pieces, int width, int height, int max_rows) {
  for (int scale = largest_scale; scale >= 1; --scale) {
    const int cell = glyph_size * scale;
    const int columns = (width - 2 * word_padding) / cell;
    const int rows_room = std::min(max_rows, (height - 2 * word_padding + word_line_gap) / (cell + word_line_gap));
    if (columns <= 0 || rows_room <= 0) continue;
    auto rows = wrapped(pieces, columns);
    if (!rows || static_cast<int>(rows->size()) > rows_room) continue;
    std::size_t longest = 0;
    for (const auto& row : *rows) longest = std::max(longest, row.size());
    const int count = static_cast<int>(rows->size());
    return Fit{scale, std::move(*rows), static_cast<int>(longest) * cell + 2 * word_padding,
               count * cell + (count - 1) * word_line_gap + 2 * word_padding};
  }
  return std::nullopt;
}

// The fit in the margin, its box across the margin's middle at its lower end.
std::optional<WordLayout> in_margin(const std::vector<Piece>& pieces, const Area& margin) {
  if (margin.width <= 0 || margin.height <= 0) return std::nullopt;
  auto fit = largest_fit(pieces, margin.width, margin.height, margin.height);
  if (!fit) return std::nullopt;
  const Area box{margin.x + (margin.width - fit->width) / 2, margin.y + margin.height - fit->height, fit->width,
                 fit->height};
  return WordLayout{box, fit->scale, std::move(fit->rows), false};
}

}  // namespace

WordLayout lay_out_word(int window_width, int window_height, const Area& picture, std::string_view word) {
  const std::vector<Piece> pieces = pieces_of(word);
  if (pieces.empty() || window_width <= 0 || window_height <= 0) return {};
  const int right = picture.x + picture.width, bottom = picture.y + picture.height;
  const auto beside = in_margin(pieces, {right, 0, window_width - right, window_height});
  const auto below = in_margin(pieces, {0, bottom, window_width, window_height - bottom});
  if (beside && (!below || beside->scale >= below->scale)) return *beside;
  if (below) return *below;
  auto band = largest_fit(pieces, window_width, window_height, band_rows);
  if (!band) return {};
  return {{0, window_height - band->height, window_width, band->height}, band->scale, std::move(band->rows), true};
}

}  // namespace svc::host
