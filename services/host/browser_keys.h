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

}  // namespace svc::host
