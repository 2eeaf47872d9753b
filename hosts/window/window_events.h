// What an event of the window means to the host: keys for the keyboard
// queue, the window's own keys (Alt+Enter, F12), closing, redrawing.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace svc::host {

struct WindowEvent {
  enum class Kind {
    nothing,
    close,              // closed, quit, or destroyed from outside
    keys,               // PC keys for the keyboard queue
    toggle_fullscreen,  // Alt+Enter
    screenshot,         // F12
    redraw,             // exposed or resized: the whole window anew
  };
  Kind kind = Kind::nothing;
  std::vector<std::string> keys;  // for Kind::keys, in the order typed
};

WindowEvent meaning_of(const SDL_Event& event);

}  // namespace svc::host
