#include "hosts/browser/browser_keys.h"

#include <array>
#include <utility>

#include "services/base/cp437.h"
#include "services/system/keyboard.h"

namespace svc::host {
namespace {

// A key value of exactly one character (one UTF-8 sequence).
bool is_one_character(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return length == key.size();
}

std::optional<std::string> named_key(std::string_view key) {
  using keyboard::extended;
  static const std::array<std::pair<std::string_view, char>, 20> extended_keys = {{
      {"F1", key::f1},         {"F2", key::f2},         {"F3", key::f3},       {"F4", key::f4},
      {"F5", key::f5},         {"F6", key::f6},         {"F7", key::f7},       {"F8", key::f8},
      {"F9", key::f9},         {"F10", key::f10},       {"ArrowUp", key::up},  {"ArrowDown", key::down},
      {"ArrowLeft", key::left}, {"ArrowRight", key::right}, {"Home", key::home}, {"End", key::end},
      {"PageUp", key::page_up}, {"PageDown", key::page_down}, {"Insert", key::insert}, {"Delete", key::del},
  }};
  for (const auto& [name, scan_code] : extended_keys)
    if (key == name) return extended(scan_code);
  if (key == "Enter") return "\r";
  if (key == "Escape") return "\x1b";
  if (key == "Backspace") return "\b";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> page_key_of_script_name(std::string_view name) {
  // The script's names where the browser names the key otherwise, then those
  // both name alike.
  static const std::array<std::pair<std::string_view, std::string_view>, 10> renamed = {{
      {"Esc", "Escape"}, {"Space", " "}, {"Up", "ArrowUp"}, {"Down", "ArrowDown"}, {"Left", "ArrowLeft"},
      {"Right", "ArrowRight"}, {"PgUp", "PageUp"}, {"PgDn", "PageDown"}, {"Ins", "Insert"}, {"Del", "Delete"},
  }};
  static const std::array<std::string_view, 14> same = {"Enter", "Backspace", "Home", "End", "F1", "F2", "F3",
                                                        "F4",    "F5",        "F6",   "F7",  "F8", "F9", "F10"};
  for (const auto& [script_name, page_key] : renamed)
    if (name == script_name) return std::string(page_key);
  for (const std::string_view both : same)
    if (name == both) return std::string(both);
  if (is_one_character(name)) return std::string(name);
  return std::nullopt;
}

std::optional<std::string> key_of_page_event(const PageKeyEvent& event) {
  // AltGr arrives as Ctrl and Alt together, with the character it gives.
  const bool alt_graph = event.ctrl && event.alt && !event.meta;
  if (is_one_character(event.key)) {
    if ((event.ctrl || event.alt || event.meta) && !alt_graph) return std::nullopt;
    const std::string character = utf8_to_cp437(event.key);
    const auto byte = static_cast<unsigned char>(character[0]);
    if (character.size() != 1 || byte < 32 || byte == 127) return std::nullopt;
    return character;
  }
  if (event.ctrl || event.alt || event.meta) return std::nullopt;
  return named_key(event.key);
}

}  // namespace svc::host
