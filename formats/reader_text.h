// What a reader is told of a text the programs print: the rows of the
// screen are padded with blanks to overwrite what stood there before, and
// a screen reader needs none of them.
#pragma once

#include <string>
#include <string_view>

namespace formats {

// The text without blanks at either end, each run of blanks inside made one.
std::string reader_text(std::string_view printed);

// Adds a line printed below the others to their text: after a blank, or
// straight after a word the line before broke with a hyphen ("Lett-" and
// "land" are "Lettland"). A blank line adds nothing.
void append_line(std::string& text, std::string_view printed);

}  // namespace formats
