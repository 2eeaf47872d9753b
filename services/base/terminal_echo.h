// The text screen is echoed to standard output, the terminal the program
// was started from: the screen services write it, the entry and the hosts
// hold it back or let it out, and a program that hands over to another
// executable lets it out first.
#pragma once

#include <string_view>

namespace svc {

// UTF-8 text of the text screen, and the end of one of its lines.
void echo_to_terminal(std::string_view utf8);
void echo_line_end_to_terminal();

// A window host that has yet to find its display holds the echo back, so
// that a start without one says only that.
void hold_terminal_echo();
// Writes out what was held, and echoes at once from now on.
void release_terminal_echo();
// Forgets what was held (the program could not show it), and echoes at once from now on.
void drop_terminal_echo();

}  // namespace svc
