// The page's keyboard events in the PC's form, as the window host gives them:
// characters in code page 437, the control keys, and the extended keys as NUL
// and scan code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace svc::host {

// What of a keydown event decides the key: its `key` value ("a", "ä",
// "Enter", "ArrowUp", "F1") and the modifiers.
struct PageKeyEvent {
  std::string_view key;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The PC key of a keydown event; nullopt for keys that mean nothing to the
// programs or belong to the browser (Ctrl, Alt and Meta combinations, Tab
// for moving the focus, F11, F12, dead keys), which the page then leaves to
// the browser.
std::optional<std::string> key_of_page_event(const PageKeyEvent& event);

// The keydown `key` value of a key named as in the headless host's scripts,
// spelt as there (Enter, Esc, Space, Up, F1, PgDn, or one character): a key
// the page hands in by name (its own key buttons) then takes the path of a
// real key.
// nullopt for names the page's keyboard does not give the programs (Tab).
std::optional<std::string> page_key_of_script_name(std::string_view name);

// The script names of the keys the page can hand in besides single
// characters (which are named by themselves), one a line: what the page's
// key line and touch keys may name.
std::string page_key_script_names();

}  // namespace svc::host
