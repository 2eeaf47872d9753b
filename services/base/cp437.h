// Code page 437, the character set of every text the programs handle.
#pragma once

#include <string>
#include <string_view>

namespace svc {

// UTF-8 for code page 437 text and back (characters without a place in code
// page 437 become '?'). Bytes 0-31 and 127 map to their graphic symbols only
// where asked; by default they stay control characters.
std::string cp437_to_utf8(std::string_view text, bool graphic_controls = false);
std::string utf8_to_cp437(std::string_view text);

// Code page 437 lines ended by CR LF as host text: UTF-8 with LF line ends
// (the form of a printout as a text file).
std::string cp437_lines_to_host(std::string_view bytes);

}  // namespace svc
