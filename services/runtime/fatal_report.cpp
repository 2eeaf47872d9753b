// The fatal error report.
#include "services/runtime/fatal_report.h"

#include <cstdint>
#include <cstdio>
#include <iostream>

#include "hosts/interface/program_state.h"
#include "services/base/cp437.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/keyboard.h"

namespace svc {
namespace {

constexpr std::string_view key_prompt = "Beliebige Taste zum Fortfahren dr\x81" "cken";
constexpr double pause_before_key_seconds = 0.5;

// Our programs have no code addresses to show; a hash gives numbers that
// stay the same from run to run: the segment names the module, the offset
// the message.
std::uint16_t folded_hash(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return static_cast<std::uint16_t>(hash ^ (hash >> 16));
}

std::string hex4(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
  return text;
}

void print_on_visible_screen(const std::vector<std::string>& lines) {
  Display& shown = display();
  if (shown.graphics) {
    // The report must be seen: print on the page that is visible, and not
    // in black on the black of a cleared page.
    set_pages(shown.visible_page, shown.visible_page);
    if (text_colour() == 0) set_text_colour(15);
  }
  if (cursor_column() != 1) print_text("", newline);
  for (std::size_t i = 0; i < lines.size(); ++i) print_text(lines[i], i + 1 < lines.size() ? newline : no_newline);
}

// The report waits for any key: the step offers one, and names the failure.
void tell_report_step(const std::string& message) {
  tell_step({.name = "fatal_error",
             .keys = {{"Space", "Weiter"}},
             .regions = {{.name = "screen", .box = whole_screen, .keys = "Space"}},
             .texts = {{"message", message}}});
}

}  // namespace

std::vector<std::string> fatal_report_lines(std::string_view message, std::string_view module) {
  std::string padded_module(module);
  if (padded_module.size() < 8) padded_module.resize(8, ' ');
  std::string location = " in Modul " + padded_module + " an Adresse " + hex4(folded_hash(module)) + ":" +
                         hex4(folded_hash(message));
  return {std::string(message) + location, "", std::string(key_prompt)};
}

void show_fatal_report(std::string_view message) {
  const auto lines = fatal_report_lines(message, module_name());
  for (const auto& line : lines) std::cerr << cp437_to_utf8(line) << '\n';
  std::cerr.flush();
  try {
    print_on_visible_screen(lines);
  } catch (const FatalError&) {
    // The screen could not take the text; standard error has it.
  }
  tell_report_step(lines.front());
  pace(pause_before_key_seconds);
  keyboard::clear();
  while (poll_key().empty()) {
  }
  reset_display();
}

}  // namespace svc
