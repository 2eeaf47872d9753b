// The seed points of the country fills on the background map, shared by the
// painting of the map and the wiping of the credits.
#pragma once

#include <array>

namespace menu {

struct MapSeed {
  int x, y, fill, country;
};

// Estonia (with the islands), Latvia, Lithuania; every fill is bounded by white.
inline constexpr std::array<MapSeed, 7> map_seeds = {{
    {60, 40, 9, 1},
    {35, 36, 9, 1},
    {46, 33, 9, 1},
    {35, 50, 9, 1},
    {46, 44, 9, 1},
    {50, 100, 10, 2},
    {50, 130, 13, 3},
}};

}  // namespace menu
