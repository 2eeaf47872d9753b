/*
 * Sorts SDL's keyboard events into two paths that do not overlap. Enter, Esc and the cursor and
 * function keys come from key presses through key_of_key_down; printable characters come from text
 * input through keys_of_text_input. Each function drops what the other delivers, since a key
 * answered by both would reach the program twice. Neither keeps any state between calls.
 */
#include "hosts/window/window_keys.h"

#include "services/base/cp437.h"
#include "services/system/keyboard.h"

namespace svc::host {

std::optional<std::string> key_of_key_down(const SDL_KeyboardEvent& event) {
  // Alt and Ctrl combinations are the window's (Alt+Enter) or nothing.
  if (event.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) return std::nullopt;
  // With NumLock off the keypad is the cursor block, as on the PC; with it on
  // its digits arrive as text input.
  if (!(event.keysym.mod & KMOD_NUM)) {
    switch (event.keysym.sym) {
      case SDLK_KP_8: return keyboard::extended(key::up);
      case SDLK_KP_2: return keyboard::extended(key::down);
      case SDLK_KP_4: return keyboard::extended(key::left);
      case SDLK_KP_6: return keyboard::extended(key::right);
      case SDLK_KP_7: return keyboard::extended(key::home);
      case SDLK_KP_1: return keyboard::extended(key::end);
      case SDLK_KP_9: return keyboard::extended(key::page_up);
      case SDLK_KP_3: return keyboard::extended(key::page_down);
      case SDLK_KP_0: return keyboard::extended(key::insert);
      case SDLK_KP_PERIOD: return keyboard::extended(key::del);
      // Keypad Enter goes on to the second switch; keypad 5 finds no case there either and gives
      // nullopt.
      default: break;
    }
  }
  // Shift is not looked at, so Shift+Tab gives the same tab as Tab alone.
  switch (event.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "\r";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_TAB: return "\t";
    case SDLK_F1: return keyboard::extended(key::f1);
    case SDLK_F2: return keyboard::extended(key::f2);
    case SDLK_F3: return keyboard::extended(key::f3);
    case SDLK_F4: return keyboard::extended(key::f4);
    case SDLK_F5: return keyboard::extended(key::f5);
    case SDLK_F6: return keyboard::extended(key::f6);
    case SDLK_F7: return keyboard::extended(key::f7);
    case SDLK_F8: return keyboard::extended(key::f8);
    case SDLK_F9: return keyboard::extended(key::f9);
    case SDLK_F10: return keyboard::extended(key::f10);
    case SDLK_UP: return keyboard::extended(key::up);
    case SDLK_DOWN: return keyboard::extended(key::down);
    case SDLK_LEFT: return keyboard::extended(key::left);
    case SDLK_RIGHT: return keyboard::extended(key::right);
    case SDLK_HOME: return keyboard::extended(key::home);
    case SDLK_END: return keyboard::extended(key::end);
    case SDLK_PAGEUP: return keyboard::extended(key::page_up);
    case SDLK_PAGEDOWN: return keyboard::extended(key::page_down);
    case SDLK_INSERT: return keyboard::extended(key::insert);
    case SDLK_DELETE: return keyboard::extended(key::del);
    default: return std::nullopt;
  }
}

std::string keys_of_text_input(const char* utf8) {
  std::string keys;
  for (char c : utf8_to_cp437(utf8)) {
    // As a signed char the code page's upper half would be negative and fail the test for 32: ä is
    // 0x84, taken here as 132, and passes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127) keys += c;
  }
  // Empty when every character was dropped.
  return keys;
}

}  // namespace svc::host
