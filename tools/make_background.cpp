// Draws the background picture of the introduction, START.BGR: a map of the
// three Baltic states and their surroundings. The three countries (Estonia
// with its islands, Latvia, Lithuania) are closed regions with white outlines,
// so that the menu program can paint each of them with one fill from its seed
// point; everything else is drawn in muted colours that the fills never use.
//
// Usage: make_background OUT
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "formats/image_array.h"
#include "hosts/interface/host.h"
#include "hosts/null/null_host.h"
#include "services/screen.h"

namespace {

constexpr int width = 320;
constexpr int height = 200;

// Regions of the map, in drawing order: later regions cover earlier ones, so
// a shared border is wherever the later region's outline runs.
enum Region : std::uint8_t {
  sea,
  finland,
  russia,
  belarus,
  poland,
  kaliningrad,
  lithuania,
  latvia,
  estonia,
  hiiumaa,
  vormsi,
  saaremaa,
  muhu,
  lake,
  region_count
};

bool is_baltic(Region r) { return r >= lithuania && r <= muhu; }

struct Point {
  int x, y;
};
using Polygon = std::vector<Point>;

// Colours: sea and lakes blue, neighbours in dark earth tones; the Baltic
// countries in dark grey until the program paints them.
constexpr std::array<std::uint8_t, region_count> region_colours = {
    1,  // sea
    2,  // finland
    6,  // russia
    2,  // belarus
    8,  // poland
    6,  // kaliningrad
    8, 8, 8, 8, 8, 8, 8,
    1,  // lake
};
constexpr std::uint8_t baltic_outline = 15;
constexpr std::uint8_t coast_outline = 7;
constexpr std::uint8_t border_outline = 0;
constexpr std::uint8_t label_colour = 7;

// The borders the Baltic countries share, from west to east, so that both
// neighbours use the very same line.
const Polygon estonia_latvia = {{59, 66}, {64, 67}, {72, 68}, {80, 67}, {88, 69}, {96, 68},
                                {104, 69}, {112, 67}, {120, 68}, {126, 66}, {128, 62}};
const Polygon latvia_lithuania = {{21, 111}, {28, 112}, {36, 111}, {46, 112}, {56, 111}, {66, 112},
                                  {76, 110}, {86, 111}, {94, 109}, {102, 110}, {110, 107}};
const Polygon lithuania_kaliningrad = {{20, 131}, {21, 137}, {25, 141}, {32, 143}, {40, 146}, {47, 150}};

Polygon joined(std::initializer_list<Polygon> parts, std::initializer_list<bool> reversed) {
  Polygon out;
  auto rev = reversed.begin();
  for (const Polygon& part : parts) {
    if (*rev++) {
      out.insert(out.end(), part.rbegin(), part.rend());
    } else {
      out.insert(out.end(), part.begin(), part.end());
    }
  }
  return out;
}

struct Shape {
  Region region;
  Polygon outline;
};

std::vector<Shape> map_shapes() {
  std::vector<Shape> shapes;
  shapes.push_back({finland,
                    {{27, -1}, {26, 5}, {31, 8}, {36, 10}, {40, 13}, {45, 16}, {49, 20}, {52, 17}, {58, 15}, {66, 14},
                     {74, 13}, {82, 12}, {90, 13}, {98, 12}, {106, 11}, {113, 10}, {119, 9}, {138, -1}}});
  // The Aland islands.
  shapes.push_back({finland, {{8, 3}, {12, 1}, {15, 4}, {12, 7}, {8, 6}}});
  shapes.push_back({finland, {{16, 8}, {19, 6}, {22, 8}, {19, 10}}});
  shapes.push_back({russia,
                    {{138, -1}, {320, -1}, {320, 200}, {100, 200}, {100, 60}, {120, 40}, {127, 28}, {134, 26},
                     {142, 25}, {150, 23}, {155, 21}, {150, 18}, {144, 15}, {138, 12}, {132, 10}, {126, 10}, {119, 9}}});
  shapes.push_back({belarus,
                    {{60, 151}, {80, 125}, {105, 108}, {130, 96}, {140, 100}, {150, 103}, {158, 110}, {168, 116},
                     {176, 126}, {188, 134}, {198, 146}, {196, 160}, {204, 174}, {200, 188}, {203, 200}, {61, 200}}});
  shapes.push_back({poland,
                    {{-1, 152}, {6, 153}, {16, 154}, {28, 155}, {40, 154}, {47, 150}, {52, 151}, {60, 151}, {63, 160},
                     {59, 171}, {64, 183}, {61, 200}, {-1, 200}}});
  shapes.push_back({kaliningrad, joined({lithuania_kaliningrad,
                                         {{40, 154}, {28, 155}, {16, 154}, {6, 153}, {2, 151}, {3, 148}, {7, 146},
                                          {5, 142}, {8, 138}, {13, 135}, {17, 134}, {19, 132}}},
                                        {false, false})});
  shapes.push_back({lithuania, joined({latvia_lithuania,
                                       {{114, 113}, {112, 120}, {115, 127}, {111, 135}, {104, 141}, {98, 146},
                                        {90, 148}, {82, 150}, {72, 154}, {66, 156}, {60, 151}, {52, 151}},
                                       lithuania_kaliningrad,
                                       {{20, 124}, {20, 117}}},
                                      {false, false, true, false})});
  shapes.push_back({latvia, joined({estonia_latvia,
                                    {{131, 66}, {133, 72}, {130, 80}, {132, 88}, {130, 96}, {124, 101}, {117, 105}},
                                    latvia_lithuania,
                                    {{20, 104}, {21, 96}, {22, 88}, {24, 81}, {28, 76}, {34, 73}, {40, 71}, {44, 71},
                                     {47, 76}, {51, 81}, {55, 86}, {60, 88}, {63, 86}, {62, 80}, {61, 74}, {60, 70}}},
                                   {false, false, true, false})});
  shapes.push_back({estonia, joined({{{53, 31}, {55, 29}, {58, 30}, {61, 28}, {66, 29}, {70, 27}, {74, 29}, {78, 28},
                                      {82, 27}, {86, 28}, {90, 26}, {96, 27}, {102, 26}, {108, 27}, {114, 26},
                                      {120, 27}, {127, 28}, {127, 33}, {125, 38}, {124, 43},
                                      {128, 44}, {131, 50}, {130, 57}},
                                     estonia_latvia,
                                     {{58, 62}, {61, 60}, {60, 57}, {55, 56}, {56, 53}, {53, 51}, {54, 47}, {52, 43},
                                      {54, 39}, {52, 35}}},
                                    {false, true, false})});
  shapes.push_back({hiiumaa, {{27, 36}, {29, 32}, {34, 30}, {40, 31}, {42, 35}, {39, 39}, {34, 41}, {29, 40}}});
  shapes.push_back({vormsi, {{44, 33}, {46, 30}, {49, 31}, {50, 34}, {47, 36}, {45, 35}}});
  shapes.push_back({saaremaa, {{22, 49}, {28, 46}, {36, 46}, {40, 48}, {43, 51}, {41, 55}, {36, 57}, {31, 61},
                               {27, 60}, {28, 56}, {23, 54}}});
  shapes.push_back({muhu, {{43, 43}, {46, 41}, {50, 42}, {51, 45}, {48, 47}, {44, 46}}});
  // Lake Peipus on the eastern border of Estonia, Lakes Ladoga and Ilmen.
  shapes.push_back({lake, {{122, 46}, {126, 43}, {132, 44}, {135, 50}, {134, 57}, {131, 62}, {127, 64}, {124, 60},
                           {123, 54}, {121, 50}}});
  shapes.push_back({lake, {{152, -1}, {150, 6}, {153, 12}, {160, 17}, {166, 20}, {175, 19}, {186, 15}, {192, 8},
                           {194, -1}}});
  shapes.push_back({lake, {{165, 56}, {169, 53}, {175, 54}, {177, 58}, {172, 61}, {166, 60}}});
  return shapes;
}

using RegionMap = std::array<std::array<Region, width>, height>;
using ColourMap = std::array<std::array<std::uint8_t, width>, height>;

// Even-odd rule at pixel centres.
bool inside(const Polygon& p, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const double xi = p[i].x, yi = p[i].y, xj = p[j].x, yj = p[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

void fill_regions(RegionMap& regions) {
  for (auto& row : regions) row.fill(sea);
  for (const Shape& shape : map_shapes())
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (inside(shape.outline, x + 0.5, y + 0.5)) regions[y][x] = shape.region;
}

// A pixel is outline when a neighbour to its right or below (diagonals
// included) lies in another region. Marking one side of every border is
// enough to keep the regions' inner pixels apart even for a fill that went
// diagonally, and a Baltic country's outline is white all round.
void draw_outlines(const RegionMap& regions, ColourMap& colours) {
  constexpr std::array<Point, 4> neighbours = {{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Region here = regions[y][x];
      int best = -1;
      for (const Point& d : neighbours) {
        const int nx = x + d.x, ny = y + d.y;
        if (nx < 0 || nx >= width || ny >= height) continue;
        const Region there = regions[ny][nx];
        if (there == here) continue;
        int colour_rank;
        if (is_baltic(here) || is_baltic(there)) {
          colour_rank = 2;
        } else if (here == sea || there == sea || here == lake || there == lake) {
          colour_rank = 1;
        } else {
          colour_rank = 0;
        }
        if (colour_rank > best) best = colour_rank;
      }
      if (best == 2) colours[y][x] = baltic_outline;
      if (best == 1) colours[y][x] = coast_outline;
      if (best == 0) colours[y][x] = border_outline;
    }
  }
}

// Text is set with the screen's own character set on a scratch page and
// copied into the map where the glyphs are lit.
void put_label(ColourMap& colours, std::string_view text, int x, int y, bool vertical = false) {
  svc::set_pages(2, 0);
  svc::clear_screen();
  for (std::size_t i = 0; i < text.size(); ++i) {
    svc::locate(1, static_cast<double>(i + 1));
    svc::print_text(text.substr(i, 1), svc::no_newline);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int gx = vertical ? x : x + 8 * static_cast<int>(i);
    const int gy = vertical ? y + 9 * static_cast<int>(i) : y;
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 8; ++dx)
        if (svc::get_pixel(8 * static_cast<int>(i) + dx, dy) != 0) {
          const int px = gx + dx, py = gy + dy;
          if (px >= 0 && px < width && py >= 0 && py < height) colours[py][px] = label_colour;
        }
  }
}

// A town: a small plus sign.
void put_dot(ColourMap& colours, int x, int y) {
  for (int d = -1; d <= 1; ++d) {
    colours[y + d][x] = label_colour;
    colours[y][x + d] = label_colour;
  }
}

void draw_river(ColourMap& colours, std::initializer_list<Point> points) {
  const Point* prev = nullptr;
  for (const Point& p : points) {
    if (prev) {
      const int steps = std::max(std::abs(p.x - prev->x), std::abs(p.y - prev->y));
      for (int s = 0; s <= steps; ++s) {
        const int x = prev->x + (p.x - prev->x) * s / std::max(steps, 1);
        const int y = prev->y + (p.y - prev->y) * s / std::max(steps, 1);
        colours[y][x] = 1;
      }
    }
    prev = &p;
  }
}

// A north arrow in the lower right corner.
void draw_compass(ColourMap& colours) {
  const int cx = 296, top = 164, bottom = 190;
  for (int y = top; y <= bottom; ++y) colours[y][cx] = label_colour;
  for (int i = 1; i <= 4; ++i) {
    colours[top + i][cx - i] = label_colour;
    colours[top + i][cx + i] = label_colour;
  }
  for (int x = cx - 5; x <= cx + 5; ++x) colours[bottom - 8][x] = label_colour;
  put_label(colours, "N", cx - 3, top - 11);
}

void draw_map(ColourMap& colours) {
  static RegionMap regions;
  fill_regions(regions);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) colours[y][x] = region_colours[regions[y][x]];
  draw_outlines(regions, colours);

  draw_river(colours, {{155, 21}, {159, 20}, {163, 21}, {166, 20}});  // the Neva
  put_label(colours, "Finnland", 60, 1);
  put_label(colours, "Russland", 200, 64);
  put_dot(colours, 156, 23);
  put_label(colours, "St. Petersburg", 161, 28);
  put_dot(colours, 259, 112);
  put_label(colours, "Moskau", 238, 117);
  put_dot(colours, 118, 158);
  put_label(colours, "Minsk", 124, 155);
  put_label(colours, "Wei\xe1russland", 98, 180);
  put_label(colours, "Polen", 12, 176);
  put_label(colours, "Ostsee", 6, 62, true);
  draw_compass(colours);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_background OUT\n");
    return 2;
  }
  // The labels are set on a page in memory; a build step opens no window.
  svc::host::use_null_host();
  svc::set_graphics_mode();
  static ColourMap colours;
  draw_map(colours);

  const std::size_t bytes = formats::image_array_bytes(width, height);
  std::vector<std::int16_t> array(formats::elements_for_bytes(bytes));
  formats::set_image_size(array, {width, height});
  for (std::size_t y = 0; y < height; ++y) formats::pack_row(colours[y], y, array);

  formats::ImageFileHeader header;
  header.length = static_cast<std::uint16_t>(bytes);
  const auto head = formats::encode_image_file_header(header);
  std::vector<std::uint8_t> data(bytes);
  formats::read_array_bytes(array, 0, data);

  const std::filesystem::path path(argv[1]);
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_background: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
