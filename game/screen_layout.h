// Where the game's screen puts what it shows, in the 320x200 mode and its
// 40x25 text grid (rows and columns from 1): the one table its drawing and
// what it tells its host both read.
#pragma once

#include <array>

namespace tombel {

struct Box {
  int x1, y1, x2, y2;
};

struct TextPlace {
  int row, column, colour;
};

// Row 1: "Zeitreise: Lettland" on the left, "Frage 3 von 6" on the right.
inline constexpr TextPlace title_place{1, 2, 14};
inline constexpr TextPlace question_number_place{1, 27, 7};
inline constexpr Box question_number_area{208, 0, 319, 7};

// The frame of the question (and of the score and of a bad file's name):
// its rows 4..9 hold the texts, centred in columns 2..39.
inline constexpr Box question_frame{4, 20, 315, 75};
inline constexpr int question_frame_colour = 11;
inline constexpr Box question_frame_inside{5, 21, 314, 74};
inline constexpr int frame_first_column = 2, frame_width = 38;
inline constexpr TextPlace asking_place{5, 0, 15};  // "Wann war das?"
inline constexpr TextPlace event_place{7, 0, 14};   // the event in words
inline constexpr TextPlace event_second_place{8, 0, 14};

// Rows 11..15 below the frame: the keys while a question waits, the result
// after it is answered, what the round brought at its end.
inline constexpr Box message_area{0, 80, 319, 119};
inline constexpr int message_first_row = 11, message_column = 2;

// The keys of a question, as the viewer's key bar colours them.
struct KeyHelpRow {
  int row;
  const char* keys;
  const char* meaning;
};
inline constexpr int key_colour = 13, meaning_colour = 7, meaning_column = 9;
inline constexpr std::array<KeyHelpRow, 4> key_help = {{
    {11, "\x1b \x1a", "Zeiger um 2,5 Jahre schieben"},
    {12, "\x18 \x19",
     "100 Jahre vor oder zur\x81"
     "ck"},
    {13, "Enter", "Zeiger setzen"},
    {14, "Esc",
     "zur\x81"
     "ck zum Men\x81"},
}};

// The time ruler the viewer saved, where it had it; around it the game's own
// rows: the years of the right place and of the pointer above, the pointer
// itself, and the centuries below.
inline constexpr int strip_left = 0, strip_top = 140;
inline constexpr Box ruler{0, 145, 319, 185};
inline constexpr Box time_band{0, 161, 319, 169};  // where the viewer's time bar was
inline constexpr Box time_band_inside{0, 162, 319, 168};
inline constexpr Box pointer_zone{0, 136, 319, 144};
inline constexpr Box below_ruler{0, 186, 319, 199};
inline constexpr int right_year_row = 16, pointer_year_row = 17;
inline constexpr Box right_year_area{0, 120, 319, 127};
inline constexpr Box pointer_year_area{0, 128, 319, 135};
// The region a tap on the ruler places the pointer in: the pointer's zone and the ruler.
inline constexpr Box ruler_region{0, 136, 319, 185};

// The pointer: a small triangle standing on the ruler, its rows from the top
// (y 140..144), each as wide as twice its half width and one.
inline constexpr int pointer_top = 140;
inline constexpr std::array<int, 5> pointer_half_widths = {4, 3, 2, 1, 0};
inline constexpr int pointer_colour = 14;
inline constexpr int right_place_colour = 10;
inline constexpr int wrong_band_colour = 12;

// The centuries of the long marks, below the ruler in row 25: "1200" under
// the mark at x 10 in columns 1..4, and so on every 5 columns (40 pixels).
inline constexpr int century_row = 25, century_first_column = 1, century_step_columns = 5, century_colour = 7;

// The ruler's scale: x 10 is 1200, each pixel 2.5 years, up to x 310 (1950);
// a long mark every 40 pixels (100 years). The pointer starts at x 170 (1600).
inline constexpr int ruler_first_x = 10, ruler_last_x = 310, ruler_first_year = 1200;
inline constexpr int years_per_two_pixels = 5;
inline constexpr int pointer_start_x = 170;
inline constexpr int century_pixels = 40;
inline constexpr int first_century = 1200, last_century = 1900;
// Right is within 25 years of the year asked (10 pixels).
inline constexpr int right_within_years = 25;

}  // namespace tombel
