// Text with in-line colour codes: a quote, one or two digits and a quote
// switch the colour of the characters that follow ("'9'ESTLAND").
#pragma once

#include <string>
#include <string_view>

namespace formats {

// Prints s from the cursor, leaving the codes out; a code 0 means white.
// Ends in white with a line end. A code above 15 is a fatal error.
void print_marked_line(std::string_view s);

// The characters print_marked_line prints, without the codes: what a reader
// is told of the line.
std::string marked_line_text(std::string_view s);

}  // namespace formats
