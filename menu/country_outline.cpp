// The outline map of the selected country in the lower right of the main
// screen: white outlines, green land, the capital as a red dot. The three maps
// share their borders, so they are three parts of one map.
#include <initializer_list>

#include "menu/menu.h"
#include "services/screen.h"

namespace menu {
namespace {

struct Point {
  float dx, dy;
};

enum class Kind {
  path,    // a line from each point to the next, in the current text colour
  circle,  // white outline around the one point
  fill,    // flood fill from every point, up to the white outlines
};

struct MapShape {
  Kind kind;
  std::initializer_list<Point> points;
  bool island = false;  // the Estonian islands lie island_shift lower
  float radius = 0;
  float aspect = 0;  // 0: the default aspect of draw_circle
  float colour = 15;
};

const MapShape estonia[] = {
    {Kind::path,
     {{50, 50}, {80, 43}, {125, 48}, {120, 63}, {126, 83}, {120, 89}, {103, 91}, {72, 85},
      {63, 89}, {63, 78}, {60, 78}, {60, 80}, {58, 81}, {50, 63}, {50, 50}}},
    {Kind::path, {{63, 89}, {64, 110}}},
    {Kind::path, {{123, 97}, {120, 89}}},
    {Kind::circle, {{65, 49}}, false, 2},
    {Kind::path, {{125, 48}, {126, 42}, {127, 42}, {129, 45}, {132, 42}, {135, 42}, {136, 44}, {139, 44}, {139, 40}}},
    {Kind::path,
     {{30, 35}, {34, 35}, {35, 32}, {37, 31}, {37, 31}, {37, 34}, {40, 34}, {42, 36},
      {41, 38}, {38, 38}, {38, 40}, {35, 40}, {34, 37}, {31, 37}, {29, 35}},
     true},
    {Kind::circle, {{46, 33}}, true, 2, 0.6f},
    {Kind::path,
     {{21, 47}, {22, 48}, {25, 45}, {39, 43}, {40, 46}, {42, 46}, {42, 48}, {40, 48}, {33, 54},
      {27, 55}, {25, 60}, {23, 59}, {24, 55}, {20, 52}, {22, 51}, {20, 49}, {20, 47}},
     true},
    {Kind::circle, {{45, 44}}, true, 3, 0.3f},
    {Kind::fill, {{35, 36}, {46, 33}, {35, 50}, {46, 44}}, true, 0, 0, 2},
    {Kind::fill, {{55, 60}}, false, 0, 0, 2},
    {Kind::fill, {{65, 49}}, false, 0, 0, 4},
};

const MapShape latvia[] = {
    {Kind::path, {{126, 33}, {120, 39}, {103, 41}, {72, 35}, {63, 39}, {63, 28}}},
    {Kind::path,
     {{63, 39}, {64, 60}, {53, 67}, {45, 64}, {30, 40}, {19, 50}, {14, 65}, {13, 79}, {34, 77},
      {62, 78}, {68, 76}, {69, 79}, {114, 86}, {121, 83}, {125, 77}, {123, 56}, {123, 47}, {120, 39}}},
    {Kind::path, {{13, 79}, {16, 106}}},
    {Kind::path, {{108, 101}, {114, 86}}},
    {Kind::circle, {{59, 68}}, false, 2},
    {Kind::path, {{125, 77}, {130, 80}}},
    {Kind::fill, {{65, 45}}, false, 0, 0, 2},
    {Kind::fill, {{59, 68}}, false, 0, 0, 4},
};

const MapShape lithuania[] = {
    {Kind::path, {{14, 35}, {13, 49}, {34, 47}, {62, 48}, {68, 46}, {69, 49}, {114, 56}, {121, 53}}},
    {Kind::path,
     {{13, 49}, {16, 76}, {16, 81}, {18, 84}, {38, 89}, {44, 97}, {44, 107}, {55, 115}, {78, 114},
      {81, 116}, {84, 112}, {82, 110}, {93, 90}, {116, 74}, {116, 70}, {108, 71}, {114, 56}}},
    {Kind::circle, {{75, 106}}, false, 2},
    {Kind::path, {{55, 115}, {60, 126}}},
    {Kind::path, {{16, 76}, {9, 82}}},
    {Kind::fill, {{50, 50}}, false, 0, 0, 2},
    {Kind::fill, {{75, 106}}, false, 0, 0, 4},
};

void draw_shape(const Menu& m, const MapShape& shape) {
  const float shift = shape.island ? m.island_shift : 0;
  auto x = [&](const Point& p) { return m.map_origin_x + p.dx; };
  auto y = [&](const Point& p) { return m.map_origin_y + p.dy + shift; };
  switch (shape.kind) {
    case Kind::path: {
      const Point* p = shape.points.begin();
      svc::draw_line(x(p[0]), y(p[0]), x(p[1]), y(p[1]));
      for (const Point* q = p + 2; q != shape.points.end(); ++q) svc::draw_line_to(x(*q), y(*q));
      break;
    }
    case Kind::circle: {
      const Point& c = *shape.points.begin();
      if (shape.aspect == 0)
        svc::draw_circle(x(c), y(c), shape.radius, shape.colour);
      else
        svc::draw_circle(x(c), y(c), shape.radius, shape.colour, shape.aspect);
      break;
    }
    case Kind::fill:
      for (const Point& seed : shape.points) svc::flood_fill(x(seed), y(seed), shape.colour, 15);
      break;
  }
}

template <std::size_t N>
void draw_map(const Menu& m, const MapShape (&shapes)[N]) {
  for (const MapShape& shape : shapes) draw_shape(m, shape);
}

}  // namespace

void draw_country_outline(Menu& m) {
  switch (static_cast<int>(m.selected_country)) {
    case 1:
      draw_map(m, estonia);
      break;
    case 2:
      draw_map(m, latvia);
      break;
    case 3:
      draw_map(m, lithuania);
      break;
    default:
      break;
  }
}

}  // namespace menu
