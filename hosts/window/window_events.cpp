/*
 * Translates one SDL event into what the host should do, keeping no state and acting on nothing
 * itself. Typing arrives by two routes, key presses and text input, and both end as entries for
 * the keyboard queue.
 */
#include "hosts/window/window_events.h"

#include "hosts/window/window_keys.h"
#include "hosts/window/window_x11.h"

namespace svc::host {
namespace {

using Kind = WindowEvent::Kind;

WindowEvent of_kind(Kind kind) { return {kind, {}}; }

WindowEvent of_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: return of_kind(Kind::close);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return of_kind(Kind::redraw);
    default: return {};
  }
}

WindowEvent of_key_down(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  // Either Alt key counts. Repeats from a held key are swallowed here, so the window does not flip
  // back and forth and no Enter reaches the program.
  if (key == SDLK_RETURN && (event.keysym.mod & KMOD_ALT))
    return of_kind(event.repeat ? Kind::nothing : Kind::toggle_fullscreen);
  if (key == SDLK_F12) return of_kind(event.repeat ? Kind::nothing : Kind::screenshot);
  if (const auto pc_key = key_of_key_down(event)) return {Kind::keys, {*pc_key}};
  return {};
}

WindowEvent of_text(const char* utf8) {
  WindowEvent meaning{Kind::keys, {}};
  // Each character becomes a key of its own; text that yields none leaves an empty list, and
  // nothing is typed.
  for (char c : keys_of_text_input(utf8)) meaning.keys.emplace_back(1, c);
  return meaning;
}

}  // namespace

WindowEvent meaning_of(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return of_kind(Kind::close);
    case SDL_WINDOWEVENT: return of_window_event(event.window);
    case SDL_KEYDOWN: return of_key_down(event.key);
    case SDL_TEXTINPUT: return of_text(event.text.text);
    case SDL_SYSWMEVENT: return of_kind(x11::destroyed(event) ? Kind::close : Kind::nothing);
    default: return {};
  }
}

}  // namespace svc::host
