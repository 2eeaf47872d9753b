// What a reader is told of printed text: the blanks that pad the screen's
// rows dropped, lines joined into one text, words broken at a line's end
// made whole; and a marked line without its colour codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/marked_line.h"
#include "formats/reader_text.h"

namespace {

TEST(ReaderText, DropsThePaddingAndMakesRunsOfBlanksOne) {
  EXPECT_EQ(formats::reader_text("   Tallin      "), "Tallin");
  EXPECT_EQ(formats::reader_text("Fl\x84" "che     :"), "Fl\x84" "che :");
  EXPECT_EQ(formats::reader_text("     "), "");
  EXPECT_EQ(formats::reader_text(""), "");
}

TEST(ReaderText, LinesJoinWithABlankAndABrokenWordWhole) {
  struct Case {
    std::vector<std::string> lines;
    std::string text;
  };
  const Case cases[] = {
      {{"Estland", "Lett-", "land", "Litauen"}, "Estland Lettland Litauen"},
      {{"Wollen Sie wirklich das  ", "Spiel beenden? (J/N)"}, "Wollen Sie wirklich das Spiel beenden? (J/N)"},
      {{"erste", "", "   ", "zweite"}, "erste zweite"},   // blank lines add nothing
      {{"Ost - ", "West"}, "Ost - West"},                // a dash after a blank stays
      {{"-", "x"}, "- x"},                               // a hyphen alone breaks no word
      {{"", "Courser-", "tasten"}, "Coursertasten"},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const auto& line : c.lines) formats::append_line(text, line);
    EXPECT_EQ(text, c.text);
  }
}

TEST(ReaderText, AMarkedLineIsReadWithoutItsCodes) {
  EXPECT_EQ(formats::marked_line_text("'9'ESTLAND    "), "ESTLAND    ");
  EXPECT_EQ(formats::marked_line_text("'15' 45100 km\xfd   "), " 45100 km\xfd   ");
  EXPECT_EQ(formats::marked_line_text("'9'ES'4'T'10'X"), "ESTX");
  EXPECT_EQ(formats::marked_line_text("AB'"), "AB");
  EXPECT_EQ(formats::marked_line_text(" (Reval)     "), " (Reval)     ");
}

}  // namespace
