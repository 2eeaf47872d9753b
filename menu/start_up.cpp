// The menu program's start: its tables, and the syntax help for an empty tail.
#include <string_view>

#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {
namespace {

// One fact sheet per country, rows 1 to 12. The trailing blanks matter: a new
// sheet overwrites the old one without the area being cleared.
constexpr std::string_view fact_sheets[4][13] = {
    {},
    {"",
     "'9'ESTLAND    ",
     "'1'*******    ",
     "           ",
     "'15' 45100 km\xfd   ",
     "'15' 1,6 Mill.   ",
     "'4' Tallin      ",
     " (Reval)     ",
     "'15' Estnisch    ",
     "'15' 1 Kroon     ",
     "'15' Pr\x84sidiale  ",
     " Republik   ",
     "'10' E. Kaldavik "},
    {"",
     "'9'LETTLAND   ",
     "'1'********   ",
     "          ",
     "'15' 64500 km\xfd   ",
     "'15' 2,68 Mill.  ",
     "'4' Riga        ",
     "          ",
     "'15' Lettisch    ",
     "'15' 1 LAT       ",
     "'15' Republik    ",
     "          ",
     "'10' A. Mirtavels"},
    {"",
     "'9'LITAUEN  ",
     "'1'*******  ",
     "          ",
     "'15' 65200 km\xfd   ",
     "'15' 3,7 Mill.   ",
     "'4' Vilnius     ",
     " (Wilna)     ",
     "'15' Litauisch   ",
     "'15' 1 Rubel     ",
     "'15' Pr\x84sidiale  ",
     " Republik    ",
     "'10' A.Telvinskas"},
};

// Texts here are code page 437 bytes, so \x81 is a single character and size() counts screen
// characters. An escape takes in every hex digit that follows: "f\x81r" can stay whole because r
// is not one.
constexpr std::string_view marquee =
    "'Das ORVELANT'  * * *  von Bertholdo Tarvekow und Elka Wendrik  * * *  "
    "programmiert f\x81r den Wettbewerb 'Jugend erkundet die Nachbarn im Nordosten', 1995  * * *  ";

// The literal is split after \x81 because the next letter, c, is a hex digit: unsplit, the escape
// would read on as \x81c, which does not fit a char.
constexpr std::string_view press_key =
    "Dr\x81" "cken Sie eine beliebige Taste um in das Auswahlmen\x81 zur\x81" "ck zu kommen ...   ";

constexpr std::string_view syntax_help[] = {
    "Sie starten das Programm 'Das ORVELANT' mit folgender Syntax:",
    "",
    "        GALPENIX LPTx Laufw:\\Pfad\\",
    "",
    "LPTx:     die Druckerschnittstelle. Sie k\x94nnen auch COMx verwenden",
    "Laufw:\\Pfad\\:    Das Verzeichnis, in dem das Programm installiert",
    "                 ist. Bitte beachten sie das '\\' am Ende.",
    "",
    "Sie k\x94nnen auch einfach das Batchprogramm ORVELANT.BAT, das vom",
    "Setup-programm erstellt wird, verwenden.",
    "",
};

static_assert(marquee.size() == 161);
static_assert(press_key.size() == 78);

// Index 0 of the flag and fact sheet tables is only a filler, so countries 1 to 3 and rows 1 to 12
// index them directly.
void fill_tables(Menu& m) {
  m.fade_colours = {0, 0, 8, 7, 15, 7, 8};
  m.text_file_names = {"", "SINN.TXT", "STARTMEN.TXT", "SPIEL.TXT", "TEXTBET.TXT"};
  m.marquee_text = marquee;
  m.press_key_line = press_key;
  // Frames stand 60 rows apart and span 47: country 2 runs from 17 + 60 = 77 to 77 + 47 = 124.
  m.flag_frame_top = {0, 17, 77, 137};
  m.flag_frame_bottom = {0, 64, 124, 184};
  // Both loops start at 1, so country 0 and every row 0 keep their empty strings.
  for (int country = 1; country <= 3; ++country)
    for (int row = 1; row <= 12; ++row) m.fact_sheet_rows[country][row] = fact_sheets[country][row];
}

}  // namespace

Step start_up(Menu& m) {
  svc::clear_screen();
  fill_tables(m);
  if (svc::command_tail().empty()) {
    for (std::string_view line : syntax_help) svc::print_text(line, svc::newline);
    // Returning Step::end here means the loop in run_menu() never dispatches a step, and the
    // program finishes with the help left on the screen.
    return Step::end;
  }
  return Step::start_check;
}

}  // namespace menu
