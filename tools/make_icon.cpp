// Draws the program's icon with the screen services: the three flags as the
// main screen shows them, Estonia, Latvia and Lithuania from top to bottom, on
// the screen's black inside a light grey frame.
//
// Usage: make_icon OUT SIZE...        OUT/<n>x<n>/apps/orvelant.png for each size, a multiple of 16
//        make_icon --maskable OUT SIZE... OUT/<n>x<n>/apps/orvelant-maskable.png, the icon for a shape cut out of it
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

// The part of the icon on the page: a page holds 320 by 200 pixels, so a
// larger icon is drawn tile by tile; the icon's pixel (x, y) lies at
// (x - left, y - top) of the page.
struct Tile {
  int left, top;
};

// A box in the icon's coordinates.
void box(const Tile& tile, int x1, int y1, int x2, int y2, int colour, svc::Shape shape) {
  svc::draw_line(x1 - tile.left, y1 - tile.top, x2 - tile.left, y2 - tile.top, colour, shape);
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

// The three flags, each in a slot of 10 by 4 units, one unit apart, the
// first slot's top left corner at (x, y). From a unit of 2 pixels on, a dark outline round each flag sets it off.
// The stripes take a multiple of three rows, so that equal stripes come out
// equal at every size.
void draw_flags(const Tile& tile, int x, int y, int unit) {
  const int left = x, right = x + 10 * unit - 1;
  const int outline = unit >= 2 ? 1 : 0;
  const int slot = 4 * unit;
  const int stripes_height = (slot - 2 * outline) / 3 * 3;
  const int height = stripes_height + 2 * outline;
  for (std::size_t f = 0; f < flags.size(); ++f) {
    const int flag_top = y + 5 * static_cast<int>(f) * unit + (slot - height) / 2;
    if (outline) box(tile, left, flag_top, right, flag_top + height - 1, flag_outline_colour, svc::Shape::box);
    int stripe_top = flag_top + outline;
    const auto heights = stripe_heights(flags[f], stripes_height);
    for (std::size_t s = 0; s < 3; ++s) {
      box(tile, left + outline, stripe_top, right - outline, stripe_top + heights[s] - 1, flags[f][s].colour,
          svc::Shape::filled_box);
      stripe_top += heights[s];
    }
  }
}

// The icon of size pixels: sixteen units across, the flags from the third
// unit on and from the first unit down, inside the frame.
void draw_icon(int size, const Tile& tile) {
  const int unit = size / 16;
  const int frame = std::max(1, size / 64);
  svc::clear_screen();
  box(tile, 0, 0, size - 1, size - 1, background_colour, svc::Shape::filled_box);
  for (int ring = 0; ring < frame; ++ring)
    box(tile, ring, ring, size - 1 - ring, size - 1 - ring, frame_colour, svc::Shape::box);
  draw_flags(tile, 3 * unit, unit, unit);
}

// The icon for a shape the system cuts out of it (an installed web app's
// circle or rounded square): the background to the edges and no frame, the
// flags small enough that their corners lie inside the circle of 40 % of the
// size round the middle, which every such shape keeps.
void draw_maskable_icon(int size, const Tile& tile) {
  const int unit = size / 24;
  svc::clear_screen();
  box(tile, 0, 0, size - 1, size - 1, background_colour, svc::Shape::filled_box);
  draw_flags(tile, (size - 10 * unit) / 2, (size - 14 * unit) / 2, unit);
}

using IconDrawing = void (*)(int size, const Tile& tile);

svc::IndexedImage icon_image(int size, IconDrawing draw = draw_icon) {
  svc::IndexedImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size)};
  for (int top = 0; top < size; top += svc::screen_height) {
    for (int left = 0; left < size; left += svc::screen_width) {
      draw(size, Tile{left, top});
      for (int y = top; y < size && y < top + svc::screen_height; ++y)
        for (int x = left; x < size && x < left + svc::screen_width; ++x)
          image.pixels[static_cast<std::size_t>(y) * size + x] =
              static_cast<std::uint8_t>(svc::get_pixel(x - left, y - top));
    }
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

int write_icons(const std::filesystem::path& folder, const std::vector<int>& sizes, bool maskable) {
  for (const int size : sizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const auto path = folder / name / "apps" / (maskable ? "orvelant-maskable.png" : "orvelant.png");
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!svc::host::write_png(path, icon_image(size, maskable ? draw_maskable_icon : draw_icon))) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

int usage() {
  std::fprintf(stderr, "usage: make_icon [--maskable] OUT SIZE... | --window-icon | --check-window-icon\n");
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
  const bool maskable = what == "--maskable";
  const int first_size = maskable ? 3 : 2;
  if (argc <= first_size) return usage();
  std::vector<int> sizes;
  for (int i = first_size; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size % 16 != 0) return usage();
    sizes.push_back(size);
  }
  return write_icons(argv[first_size - 1], sizes, maskable);
}
