// The baseline of the desktop benchmarks: a bare SDL window of the programs'
// default size that waits for events, and repaints itself in another colour
// at every key, saying when (as the window host does with ORVELANT_HOST_TIMING).
// Its pixels go into the window's own surface without an accelerated
// renderer behind it, as the programs' do.
#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "hosts/window/window_layout.h"

namespace {

long long epoch_microseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void paint(SDL_Window* window, Uint8 level) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, level, level, level));
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect work{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &work);
  const svc::host::Area size = svc::host::default_window_size(work.w, work.h);
  SDL_Window* window = SDL_CreateWindow("bare SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.width, size.height, SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  Uint8 level = 0;
  paint(window, level);
  std::fprintf(stderr, "bare: presented at %lld us\n", epoch_microseconds());
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) paint(window, level);
    if (event.type == SDL_KEYDOWN) {
      level = static_cast<Uint8>(level + 85);
      paint(window, level);
      std::fprintf(stderr, "bare: presented (answering a key) at %lld us\n", epoch_microseconds());
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
