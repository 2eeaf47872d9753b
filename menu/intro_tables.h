// The fixed tables of the introduction: the seed points of the country fills
// on the background map, the reveal areas over the countries and the credits
// screens. The background picture is drawn to fit them.
#pragma once

#include <array>
#include <string_view>

namespace menu {

struct MapSeed {
  int x, y, fill, country;
};

// Estonia (mainland, Hiiumaa, Vormsi, Saaremaa, Muhu), Latvia, Lithuania;
// every fill is bounded by white.
inline constexpr std::array<MapSeed, 7> map_seeds = {{
    {60, 40, 9, 1},
    {35, 36, 9, 1},
    {46, 33, 9, 1},
    {35, 50, 9, 1},
    {46, 44, 9, 1},
    {50, 100, 10, 2},
    {50, 130, 13, 3},
}};

// Pixel rectangles, bounds included.
struct Area {
  int y_from, y_to, x_from, x_to;
};

// Reveal areas 1..3, one over each country; index 0 is unused.
inline constexpr std::array<Area, 4> reveal_areas = {
    {{0, -1, 0, -1}, {26, 68, 54, 120}, {70, 110, 60, 120}, {115, 150, 24, 110}}};

struct CreditsText {
  int row, column;
  std::string_view text;
};

// One scan of an area; the shift moves the revealed pixels to the right.
struct Pass {
  int area, shift;
};

struct CreditsScreen {
  std::array<CreditsText, 6> texts;
  int text_count;
  std::array<Pass, 4> passes;
  int pass_count;
};

inline constexpr std::array<Pass, 4> all_areas = {{{1, 0}, {2, 0}, {3, 0}, {0, 0}}};

// Screen 0 holds the country names, which show_background_map prints; the
// others are printed by play_credits. Texts in code page 437.
inline constexpr std::array<CreditsScreen, 11> credits_screens = {{
    {{{{6, 8, "Estland"}, {11, 10, "Lett-"}, {12, 11, "land"}, {16, 5, "Litauen"}}}, 4, all_areas, 3},
    {{{{6, 8, "Von"}, {11, 11, "Elka"}, {13, 9, "Wendrik"}, {16, 3, "& Bertholdo"}, {17, 4, "Tarvekow"}}}, 5, all_areas, 3},
    {{{{6, 8, "Bilder"}, {7, 9, "von"}, {11, 11, "Elka"}, {13, 9, "Wendrik"}, {16, 3, "& Bertholdo"}, {17, 4, "Tarvekow"}}},
     6, all_areas, 3},
    {{{{6, 8, "Texte"}, {7, 9, "von"}, {11, 11, "Elka"}, {17, 4, "Wendrik"}}}, 4, all_areas, 3},
    {{{{6, 8, "Musik"}, {7, 10, "von"}, {11, 10, "Elka"}, {16, 4, "Wendrik"}}}, 4, all_areas, 3},
    {{{{6, 8, "Titel-"}, {7, 10, "musik"}, {11, 10, "litau-"}, {13, 9, "isches"}, {16, 4, "Volkslied"}}}, 5, all_areas, 3},
    {{{{6, 8, "Programm"}, {7, 9, "von"}, {11, 9, "Bert-"}, {12, 11, "holdo"}, {16, 5, "Tarvekow"}}},
     5,
     {{{1, 0}, {2, 1}, {3, 0}, {0, 0}}},
     3},
    {{{{7, 9, "Idee"}, {11, 11, "Elka"}, {13, 9, "Wendrik"}, {16, 3, "& Bertholdo"}, {17, 4, "Tarvekow"}}}, 5, all_areas, 3},
    {{{{5, 8, "In den"}, {7, 9, "Haupt-"}, {8, 9, "rollen"}, {11, 9, "Pastor"}, {16, 5, "Halvik"}}},
     5,
     {{{1, 0}, {3, 0}, {2, 1}, {3, 0}}},
     4},
    {{{{12, 10, "K\x94nig"}, {16, 5, "Morvalek"}}}, 2, {{{2, 0}, {3, 0}, {0, 0}, {0, 0}}}, 2},
    {{{{10, 10, "Fen-"}, {11, 9, "dori-"}, {12, 11, "lin"}, {16, 5, "R\x81ls"}}}, 4, {{{2, 2}, {3, 0}, {0, 0}, {0, 0}}}, 2},
}};

// Prints a screen's texts at their places on the active page, in the current
// text colour: the labels of screen 0 and the credits of the others alike.
void print_credits_texts(const CreditsScreen& screen);

}  // namespace menu
