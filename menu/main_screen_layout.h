// Where the main screen puts its parts: the three flags, the labels of the
// fact sheet beside it, the outline map, and the quit question's boxes over
// it. The drawing and the step the main screen tells go by these tables.
#pragma once

#include <array>
#include <string_view>

#include "services/screen.h"
#include "services/system.h"

namespace menu {

// A filled or outlined rectangle and its colour.
struct ColouredBox {
  svc::StepBox box;
  int colour;
};

inline void draw_box(const ColouredBox& b, svc::Shape shape) {
  svc::draw_line(b.box.x1, b.box.y1, b.box.x2, b.box.y2, b.colour, shape);
}

// A flag: three stripes, top to bottom, and the dark grey outline around them.
struct FlagDrawing {
  std::array<ColouredBox, 3> stripes;
  ColouredBox outline;
};

// Estonia, Latvia, Lithuania from top to bottom (country 1..3 at index 0..2).
inline constexpr std::array<FlagDrawing, 3> flag_drawings = {{
    {{{{{20, 18, 100, 33}, 1}, {{20, 34, 100, 48}, 0}, {{20, 49, 100, 63}, 15}}}, {{20, 18, 100, 63}, 8}},
    {{{{{20, 78, 100, 96}, 4}, {{20, 97, 100, 105}, 15}, {{20, 106, 100, 123}, 4}}}, {{20, 78, 100, 123}, 8}},
    {{{{{20, 138, 100, 153}, 14}, {{20, 154, 100, 168}, 2}, {{20, 169, 100, 183}, 4}}}, {{20, 138, 100, 183}, 8}},
}};

// The frame around a flag stands from x 18 to 102, a pixel above and below
// the flag's frame table entries (flag_frame_top, flag_frame_bottom).
inline constexpr int flag_frame_left = 18, flag_frame_right = 102;

// What a reader is told of each country (1..3 at index 0..2).
struct CountryNames {
  std::string_view name;      // "Lettland"
  std::string_view genitive;  // "Lettlands"
};
inline constexpr std::array<CountryNames, 3> country_names = {{
    {"Estland", "Estlands"},
    {"Lettland", "Lettlands"},
    {"Litauen", "Litauens"},
}};

// The fact sheet: its rows (a marked line each) from this column, and the
// labels to their left. Rows 1 and 2 name the country, row 3 is blank; a
// row without a label goes on with the one above.
inline constexpr int fact_sheet_first_row = 1, fact_sheet_last_row = 12;
inline constexpr int fact_sheet_column = 28;
inline constexpr int fact_label_column = 15;
inline constexpr int fact_sheet_last_column = 40;

struct FactLabel {
  int row;
  std::string_view text;
};
inline constexpr std::array<FactLabel, 7> fact_labels = {{
    {4, "Fl\x84" "che     :"}, {5, "Einwohner  :"}, {6, "Hauptstadt :"}, {8, "Amtssprache:"},
    {9, "W\x84hrung    :"},   {10, "Staatsform :"}, {12, "Oberhaupt  :"},
}};

// The hint to the demonstration in the last row.
inline constexpr int demo_hint_row = 25, demo_hint_column = 1;
inline constexpr std::string_view demo_hint = "'D': Demo";

// The box cleared for the outline map before each key's map is drawn; it
// reaches a pixel past the screen's right and bottom edges.
inline constexpr svc::StepBox outline_map_clearing{105, 96, 320, 200};

// The quit question: its box with the two lines of the question, and the
// small box below with the answer.
inline constexpr ColouredBox quit_question_box{{61, 59, 260, 81}, 13};
inline constexpr ColouredBox quit_answer_box{{158, 93, 169, 105}, 5};
struct QuestionLine {
  int row, column;
  std::string_view text;
};
inline constexpr std::array<QuestionLine, 2> quit_question_lines = {{
    {9, 10, "Wollen Sie wirklich das"},
    {10, 10, "Spiel beenden? (J/N)"},
}};
inline constexpr int quit_answer_row = 13, quit_answer_column = 21;

}  // namespace menu
