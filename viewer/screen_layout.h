// Where the viewer's screen puts its parts: the text window with the line
// marker's strip, the key bar, the document indicator, the time bar with
// its ruler and the label row. The drawing and the step the viewer tells go
// by these tables.
#pragma once

#include <array>
#include <string_view>

#include "services/system.h"

namespace viewer {

// The text window: 17 rows of a document's lines from column 2, each line
// 30 characters; a row is 8 pixels high.
inline constexpr int window_rows = 17;
inline constexpr int window_column = 2;
inline constexpr int window_line_length = 30;
inline constexpr int row_height = 8;

// The strip left of the window where the line marker stands, wiped at a
// switch of document.
inline constexpr svc::StepBox marker_strip{0, 0, 6, 140};

// The key bar: rows 1..12 from column 32, a key and then what it does.
inline constexpr int key_bar_column = 32;
struct KeyBarRow {
  int colour;
  std::string_view text;
};
inline constexpr std::array<KeyBarRow, 12> key_bar = {{
    {5, "   F1:"},
    {15, "Hilfe"},
    {13, "   F2:"},
    {15, "Text"},
    {5, "   F3:"},
    {15, "Drucken"},
    {13, "   \x18,\x19:"},
    {7, "Scrollen"},
    {5, "   Enter:"},
    {7, "Ausw\x84hlen"},
    {13, "   Esc:"},
    {7, "Beenden"},
}};
inline constexpr int key_bar_last_column = 40;

// The document indicator: a box with the two documents' labels in it.
inline constexpr svc::StepBox document_box{248, 100, 319, 130};
inline constexpr int document_box_colour = 13;
inline constexpr int help_label_row = 14, text_label_row = 16, document_label_column = 34;

// The time bar: the band y 162..168 filled up to the line's time position,
// between the ruler's lines at y 160 and 170 and its ticks above and below.
inline constexpr int time_band_top = 162, time_band_bottom = 168;
inline constexpr svc::StepBox time_ruler{0, 145, 319, 185};

// The label row: the current line's label, padded to the 40 columns.
inline constexpr int label_row = 25;
inline constexpr int label_row_length = 40;

}  // namespace viewer
