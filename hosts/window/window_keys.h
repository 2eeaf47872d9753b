// SDL key events in the PC's form: characters in code page 437 from text
// input, control keys and the extended keys (NUL and scan code) from key presses.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace svc::host {

// The PC key an SDL_KEYDOWN stands for (Enter, Esc, Backspace, Tab and the
// extended keys); nullopt for keys that arrive as text input or mean nothing.
std::optional<std::string> key_of_key_down(const SDL_KeyboardEvent& event);

// The PC characters of an SDL_TEXTINPUT text (UTF-8), one key each;
// characters code page 437 lacks and control characters are dropped.
std::string keys_of_text_input(const char* utf8);

}  // namespace svc::host
