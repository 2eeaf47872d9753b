// The text screen's echo on standard output, and holding it back.
#include "services/base/terminal_echo.h"

#include <cstdio>
#include <string>

namespace svc {
namespace {

// Echoed text held back until the window host knows it has a display.
struct HeldEcho {
  bool holding = false;
  std::string text;
};

HeldEcho& held_echo() {
  static HeldEcho held;
  return held;
}

// More than any text screen of the programs: beyond it the echo goes out.
constexpr std::size_t held_echo_limit = 64 * 1024;

}  // namespace

void echo_to_terminal(std::string_view utf8) {
  HeldEcho& held = held_echo();
  if (held.holding && held.text.size() + utf8.size() <= held_echo_limit) {
    held.text += utf8;
    return;
  }
  release_terminal_echo();
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void echo_line_end_to_terminal() {
  echo_to_terminal("\n");
  if (!held_echo().holding) std::fflush(stdout);
}

void hold_terminal_echo() { held_echo().holding = true; }

void release_terminal_echo() {
  HeldEcho& held = held_echo();
  held.holding = false;
  if (held.text.empty()) return;
  std::fwrite(held.text.data(), 1, held.text.size(), stdout);
  std::fflush(stdout);
  held.text.clear();
}

void drop_terminal_echo() {
  held_echo().holding = false;
  held_echo().text.clear();
}

}  // namespace svc
