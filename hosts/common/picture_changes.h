// What changed between two pictures of one size, as a few boxes: a frame
// drawn anew around a flag is its four sides, not the flag inside them, so
// a present scales and sends only those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/screen/display.h"

namespace svc::host {

struct Box {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // inclusive
  bool operator==(const Box&) const = default;
};

// f(box) for each part of a screen's changed area (none for the whole screen
// or an empty area).
template <class F>
void for_each_box(const ScreenArea& area, F&& f) {
  area.for_each_part([&](const ScreenArea::Part& part) { f(Box{part.x0, part.x1, part.y0, part.y1}); });
}

// Runs of changed pixels on a row, a few unchanged ones apart at most, make
// one piece; rows one below the other with the same pieces make one box per
// piece. Nothing for alike pictures; one bounding box where the change is
// too scattered for boxes to pay.
std::vector<Box> changed_boxes(PictureView before, PictureView after);
// The same, where the pictures may differ only within `within` (which lies
// inside them): only that part is compared.
std::vector<Box> changed_boxes(PictureView before, PictureView after, const Box& within);
// The same for pieces of pictures read where they lie: `before` and `after`
// point at the pixel (within.x0, within.y0) of each, whose rows are
// `before_pitch` and `after_pitch` apart.
std::vector<Box> changed_boxes(const std::uint8_t* before, std::size_t before_pitch, const std::uint8_t* after,
                               std::size_t after_pitch, const Box& within);
// Boxes too many to pay become one around them all.
void join_when_many(std::vector<Box>& boxes);
// The same for a host that keeps the picture it showed last and takes the
// screen's changed area: where the new picture differs in the area's parts,
// and all of it when the two differ in size.
std::vector<Box> changed_boxes(PictureView before, PictureView after, const ScreenArea& area);
// Copies the area of `now` into `kept`, a picture of the same screen from
// before (all of it when the area is the whole or the sizes differ).
void keep_area(IndexedImage& kept, PictureView now, const ScreenArea& area);
// Copies the boxes of `now` into `kept`, a picture of the same size.
void keep_boxes(IndexedImage& kept, PictureView now, const std::vector<Box>& boxes);

}  // namespace svc::host
