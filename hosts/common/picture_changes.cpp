/*
 * Compares two pictures row by row, one byte a pixel, reduces the differences to a short list of
 * inclusive boxes, and copies such boxes into a picture kept for the next comparison. The forms
 * that take views or a changed area work out where to read and hand on to the pointer form, which
 * does the comparing. Nothing is stored between calls: the caller holds the kept picture and must
 * update it after comparing, as an earlier update would hide the change.
 */
#include "hosts/common/picture_changes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace svc::host {
namespace {

// Unchanged pixels between two changed ones that still make one piece: fewer
// pieces cost less to send than the pixels between them.
constexpr int joined_gap = 8;
constexpr std::size_t most_pieces_on_a_row = 4;
constexpr std::size_t most_boxes = 16;

// Both ends are inclusive and count from the left edge of the compared part, not of the picture.
struct Piece {
  int x0, x1;
  bool operator==(const Piece&) const = default;
};

void changed_pieces(const std::uint8_t* a, const std::uint8_t* b, int width, std::vector<Piece>& pieces) {
  for (int x = 0; x < width; ++x) {
    if (a[x] == b[x]) continue;
    // Changes at columns 10 and 18 make one piece, at 10 and 19 two.
    if (!pieces.empty() && x - pieces.back().x1 <= joined_gap)
      pieces.back().x1 = x;
    else
      pieces.push_back({x, x});
  }
  if (pieces.size() > most_pieces_on_a_row) pieces = {{pieces.front().x0, pieces.back().x1}};
}

Box bounding(const std::vector<Box>& boxes) {
  Box all = boxes.front();
  for (const Box& box : boxes) {
    all.x0 = std::min(all.x0, box.x0);
    all.x1 = std::max(all.x1, box.x1);
    all.y0 = std::min(all.y0, box.y0);
    all.y1 = std::max(all.y1, box.y1);
  }
  return all;
}

}  // namespace

std::vector<Box> changed_boxes(PictureView before, PictureView after) {
  return changed_boxes(before, after, Box{0, after.width - 1, 0, after.height - 1});
}

std::vector<Box> changed_boxes(PictureView before, PictureView after, const Box& within) {
  if (within.x1 < within.x0 || within.y1 < within.y0) return {};
  // The offset comes from the new picture's width and is used for both, so the two must be equally
  // wide.
  const std::size_t at = static_cast<std::size_t>(within.y0) * static_cast<std::size_t>(after.width) +
                         static_cast<std::size_t>(within.x0);
  return changed_boxes(before.pixels + at, static_cast<std::size_t>(before.width), after.pixels + at,
                       static_cast<std::size_t>(after.width), within);
}

std::vector<Box> changed_boxes(const std::uint8_t* before, std::size_t before_pitch, const std::uint8_t* after,
                               std::size_t after_pitch, const Box& within) {
  std::vector<Box> boxes;
  if (within.x1 < within.x0 || within.y1 < within.y0) return boxes;
  std::vector<Piece> band;    // the pieces of the rows band_top..y-1
  std::vector<Piece> pieces;  // those of row y
  int band_top = within.y0;
  auto close_band = [&](int y) {
    for (const Piece& piece : band) boxes.push_back({within.x0 + piece.x0, within.x0 + piece.x1, band_top, y - 1});
    band.clear();
  };
  const int columns = within.x1 - within.x0 + 1;
  for (int y = within.y0; y <= within.y1; ++y, before += before_pitch, after += after_pitch) {
    pieces.clear();
    if (std::memcmp(before, after, static_cast<std::size_t>(columns)) != 0) changed_pieces(before, after, columns, pieces);
    // A row with the same pieces only extends the band. A one-pixel frame of 100 by 50 gives
    // {0,99} on its top row, {0,0} and {99,99} on the next 48 and {0,99} on the last: three bands,
    // four boxes.
    if (pieces == band) continue;
    close_band(y);
    std::swap(band, pieces);
    band_top = y;
  }
  // No differing row follows the last band to close it; passing the row after the end makes
  // within.y1 its bottom.
  close_band(within.y1 + 1);
  join_when_many(boxes);
  return boxes;
}

void join_when_many(std::vector<Box>& boxes) {
  if (boxes.size() > most_boxes) boxes = {bounding(boxes)};
}

namespace {

bool same_size(PictureView a, PictureView b) { return a.width == b.width && a.height == b.height; }

// Row offsets come from `now` for both pictures, so `kept` must be as wide and must contain the
// box.
void copy_box(IndexedImage& kept, PictureView now, const Box& box) {
  const auto width = static_cast<std::size_t>(box.x1 - box.x0 + 1);
  for (int y = box.y0; y <= box.y1; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(now.width) +
                           static_cast<std::size_t>(box.x0);
    std::memcpy(kept.pixels.data() + at, now.pixels + at, width);
  }
}

}  // namespace

std::vector<Box> changed_boxes(PictureView before, PictureView after, const ScreenArea& area) {
  if (!same_size(before, after)) return {{0, after.width - 1, 0, after.height - 1}};
  // A whole area has no parts to go through, so the loop below would find no change.
  if (area.whole) return changed_boxes(before, after);
  std::vector<Box> boxes;
  for_each_box(area, [&](const Box& part) {
    const std::vector<Box> more = changed_boxes(before, after, part);
    boxes.insert(boxes.end(), more.begin(), more.end());
  });
  // The limit held for each part alone; two parts of ten boxes make twenty, which become one.
  join_when_many(boxes);
  return boxes;
}

void keep_area(IndexedImage& kept, PictureView now, const ScreenArea& area) {
  if (area.whole || !same_size(kept, now)) {
    kept.width = now.width;
    kept.height = now.height;
    kept.pixels.assign(now.pixels, now.pixels + static_cast<std::size_t>(now.width) * static_cast<std::size_t>(now.height));
    return;
  }
  for_each_box(area, [&](const Box& part) { copy_box(kept, now, part); });
}

void keep_boxes(IndexedImage& kept, PictureView now, const std::vector<Box>& boxes) {
  for (const Box& box : boxes) copy_box(kept, now, box);
}

}  // namespace svc::host
