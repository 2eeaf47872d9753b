// The fatal error report: what a program shows before it ends with code 255.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace svc {

// The report's lines in code page 437: the message with its location
// (" in Modul LUMARO   an Adresse SSSS:OOOO"), an empty line, the key prompt.
std::vector<std::string> fatal_report_lines(std::string_view message, std::string_view module);

// Shows the report on the screen that is visible and on standard error,
// then waits for one key (after a short pause, with the typed-ahead keys
// thrown away) and restores the start-up display.
void show_fatal_report(std::string_view message);

}  // namespace svc
