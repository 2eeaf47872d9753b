// Draws the program's icon with the screen services: the three flags as the
// main screen shows them, Estonia, Latvia and Lithuania from top to bottom, on
// the screen's black inside a light grey frame.
//
// Usage: make_icon OUT SIZE...        OUT/<n>x<n>/apps/orvelant.png for each size, a multiple of 16
//        make_icon --window-icon       the rows of the window's icon, as hosts/window/window_icon.cpp keeps them
//        make_icon --check-window-icon whether the window's icon is the one drawn here
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/png_writer.h"
#include "hosts/interface/host.h"
#include "hosts/null/null_host.h"
#include "hosts/window/window_icon.h"
#include "services/screen.h"
#include "services/screen/display.h"

namespace {

constexpr int window_icon_size = 64;

// A flag's stripes from top to bottom: colour and share of the height.
struct Stripe {
  int colour, share;
};
using Flag = std::array<Stripe, 3>;
constexpr std::array<Flag, 3> flags = {{
    {{{1, 1}, {0, 1}, {15, 1}}},  // Estonia: blue, black, white
    {{{4, 2}, {15, 1}, {4, 2}}},  // Latvia: red, a narrow white, red
    {{{14, 1}, {2, 1}, {4, 1}}},  // Lithuania: yellow, green, red
}};
constexpr int background_colour = 8;
constexpr int frame_colour = 7;
constexpr int flag_outline_colour = 0;

void box(int x1, int y1, int x2, int y2, int colour, svc::Shape shape) {
  svc::draw_line(x1, y1, x2, y2, colour, shape);
}

// Stripe heights that add up to the flag's height, none thinner than a pixel.
std::array<int, 3> stripe_heights(const Flag& flag, int height) {
  const int total = flag[0].share + flag[1].share + flag[2].share;
  std::array<int, 3> heights{};
  int top = 0, share = 0;
  for (std::size_t i = 0; i < flag.size(); ++i) {
    share += flag[i].share;
    const int bottom = i + 1 == flag.size() ? height : (height * share + total / 2) / total;
    heights[i] = std::max(1, bottom - top);
    top += heights[i];
  }
  heights[2] = std::max(1, height - heights[0] - heights[1]);
  return heights;
}

// The icon of size pixels, whose row top lies on the page's first row (a
// page has 200 rows; a larger icon is drawn in bands).
void draw_icon(int size, int top) {
  const int unit = size / 16;
  const int frame = std::max(1, size / 64);
  svc::clear_screen();
  box(0, -top, size - 1, size - 1 - top, background_colour, svc::Shape::filled_box);
  for (int ring = 0; ring < frame; ++ring)
    box(ring, ring - top, size - 1 - ring, size - 1 - ring - top, frame_colour, svc::Shape::box);

  // Sixteen units across: a flag in each slot of 10 by 4 units, one unit
  // apart. From 32 pixels on, a dark outline round the flag sets it off. The
  // stripes take a multiple of three rows, so that equal stripes come out
  // equal at every size.
  const int left = 3 * unit, right = 13 * unit - 1;
  const int outline = size >= 32 ? 1 : 0;
  const int slot = 4 * unit;
  const int stripes_height = (slot - 2 * outline) / 3 * 3;
  const int height = stripes_height + 2 * outline;
  for (std::size_t f = 0; f < flags.size(); ++f) {
    const int flag_top = (1 + 5 * static_cast<int>(f)) * unit + (slot - height) / 2;
    if (outline) box(left, flag_top - top, right, flag_top + height - 1 - top, flag_outline_colour, svc::Shape::box);
    int y = flag_top + outline;
    const auto heights = stripe_heights(flags[f], stripes_height);
    for (std::size_t s = 0; s < 3; ++s) {
      box(left + outline, y - top, right - outline, y + heights[s] - 1 - top, flags[f][s].colour,
          svc::Shape::filled_box);
      y += heights[s];
    }
  }
}

svc::IndexedImage icon_image(int size) {
  svc::IndexedImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size)};
  for (int band = 0; band < size; band += svc::screen_height) {
    draw_icon(size, band);
    for (int y = band; y < size && y < band + svc::screen_height; ++y)
      for (int x = 0; x < size; ++x)
        image.pixels[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(svc::get_pixel(x, y - band));
  }
  return image;
}

void print_rows(const svc::IndexedImage& image) {
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) row += "0123456789abcdef"[image.pixels[y * image.width + x] & 15];
    std::printf("    \"%s\",\n", row.c_str());
  }
}

int write_icons(const std::filesystem::path& folder, const std::vector<int>& sizes) {
  for (const int size : sizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const auto path = folder / name / "apps" / "orvelant.png";
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!svc::host::write_png(path, icon_image(size))) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

int usage() {
  std::fprintf(stderr, "usage: make_icon OUT SIZE... | --window-icon | --check-window-icon\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  // The icon is drawn on a page in memory; a build step opens no window.
  svc::host::use_null_host();
  svc::set_graphics_mode();
  const std::string_view what = argv[1];
  if (what == "--window-icon") {
    print_rows(icon_image(window_icon_size));
    return 0;
  }
  if (what == "--check-window-icon") {
    if (icon_image(window_icon_size).pixels == svc::host::window_icon_image().pixels) return 0;
    std::fprintf(stderr,
                 "make_icon: the window's icon in hosts/window/window_icon.cpp is not the icon drawn here; "
                 "make_icon --window-icon prints its rows\n");
    return 1;
  }
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size % 16 != 0) return usage();
    sizes.push_back(size);
  }
  if (sizes.empty()) return usage();
  return write_icons(argv[1], sizes);
}
