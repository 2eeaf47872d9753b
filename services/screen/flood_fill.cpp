// flood_fill on horizontal runs of pixels that do not have the border colour.
// A run takes the fill colour; a neighbouring run's own neighbours are only
// examined when filling it changed a pixel, so a run that already had the
// fill colour throughout stops the fill there. The first run's neighbours are
// always examined.
#include <array>

#include "services/screen.h"
#include "services/screen/display.h"
#include "services/screen/screen_internal.h"

namespace svc {

using namespace screen_detail;

namespace {

struct Run {
  std::int16_t y, left, right;
};

// A run is queued only when filling it changed at least one pixel, and every
// pixel changes at most once, so there are never more runs queued than pixels
// (the first run, queued whatever it changed, is the one more).
using RunStack = std::array<Run, screen_width * screen_height + 1>;

// Not value-initialised: every run is written before it is read, and the
// memory a fill does not reach is never touched (nor resident).
RunStack& pending_runs() {
  static auto* runs = new RunStack;
  return *runs;
}

class Filler {
 public:
  Filler(Page& page, std::uint8_t fill, std::uint8_t border) : page_(page), fill_(fill), border_(border) {}

  void run_from(int x, int y) {
    std::uint8_t* row = row_at(y);
    if (row[x] == border_) return;
    int left = x, right = x;
    extend(row, left, right);
    paint(row, left, right);
    push(y, left, right);  // the first run's neighbours, whatever filling it changed
    while (count_ > 0) {
      Run r = runs_[--count_];
      examine_row(r.y - 1, r.left, r.right);
      examine_row(r.y + 1, r.left, r.right);
    }
  }

 private:
  std::uint8_t* row_at(int y) { return &page_[static_cast<std::size_t>(y * screen_width)]; }

  void extend(const std::uint8_t* row, int& left, int& right) const {
    while (left > 0 && row[left - 1] != border_) --left;
    while (right < screen_width - 1 && row[right + 1] != border_) ++right;
  }

  // Returns whether any pixel changed.
  bool paint(std::uint8_t* row, int left, int right) const {
    bool changed = false;
    for (int x = left; x <= right; ++x) {
      changed |= row[x] != fill_;
      row[x] = fill_;
    }
    return changed;
  }

  // Every run of row y that touches the columns left..right.
  void examine_row(int y, int left, int right) {
    if (y < 0 || y >= screen_height) return;
    std::uint8_t* row = row_at(y);
    int x = left;
    while (x <= right) {
      if (row[x] == border_) {
        ++x;
        continue;
      }
      int run_left = x, run_right = x;
      extend(row, run_left, run_right);
      if (paint(row, run_left, run_right)) push(y, run_left, run_right);
      x = run_right + 1;
    }
  }

  void push(int y, int left, int right) {
    runs_[count_++] = Run{static_cast<std::int16_t>(y), static_cast<std::int16_t>(left),
                          static_cast<std::int16_t>(right)};
  }

  Page& page_;
  std::uint8_t fill_, border_;
  RunStack& runs_ = pending_runs();
  std::size_t count_ = 0;
};

}  // namespace

void flood_fill(double x, double y, double fill, double border) {
  Display& d = graphics_display();
  auto f = static_cast<std::uint8_t>(checked_colour(fill));
  auto b = static_cast<std::uint8_t>(checked_colour(border));
  int px = round_coordinate(x), py = round_coordinate(y);
  if (!on_screen(px, py)) return;
  d.graphics_x = px;
  d.graphics_y = py;
  Filler(active_page(d), f, b).run_from(px, py);
  changed_all(d);  // a fill may reach anywhere
}

void flood_fill(double x, double y, double fill) { flood_fill(x, y, fill, fill); }

}  // namespace svc
