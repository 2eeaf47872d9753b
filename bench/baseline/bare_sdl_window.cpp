// The baseline of the desktop benchmarks: a bare SDL window of the programs'
// default size that waits for events, and repaints itself in another colour
// at every key, saying when (as the window host does with ORVELANT_HOST_TIMING).
// Its pixels go into the window's own surface without an accelerated
// renderer behind it, as the programs' do. With --shimmer it does the main
// screen's work while that waits: at every tick of the programs' clock it
// repaints the four sides of the frame around the selected flag, enlarged
// as the window host enlarges them, and sends only those.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string_view>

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

// The main screen's frame around the selected flag in screen pixels (x0, y0,
// x1, y1 of each side).
constexpr int frame_sides[4][4] = {{18, 15, 102, 15}, {18, 66, 102, 66}, {18, 16, 18, 65}, {102, 16, 102, 65}};
constexpr double tick_seconds = 65536.0 / 1193182.0;

void shimmer(SDL_Window* window, int step) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  const svc::host::Area area = svc::host::screen_area(surface->w, surface->h, 320, 200, svc::host::Scaling::aspect);
  const Uint8 grey = static_cast<Uint8>(85 * (step % 3 + 1));
  SDL_Rect sides[4];
  for (int i = 0; i < 4; ++i) {
    const int* side = frame_sides[i];
    // A blended pixel beyond each edge, as the sharp scaling draws.
    const int left = area.x + side[0] * area.width / 320 - 1, top = area.y + side[1] * area.height / 200 - 1;
    const int right = area.x + (side[2] + 1) * area.width / 320 + 1, bottom = area.y + (side[3] + 1) * area.height / 200 + 1;
    sides[i] = {left, top, right - left, bottom - top};
    SDL_FillRect(surface, &sides[i], SDL_MapRGB(surface->format, grey, grey, grey));
  }
  SDL_UpdateWindowSurfaceRects(window, sides, 4);
}

}  // namespace

int main(int argc, char** argv) {
  const bool shimmering = argc > 1 && std::string_view(argv[1]) == "--shimmer";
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
  const auto start = std::chrono::steady_clock::now();
  int step = 0;
  for (;;) {
    if (shimmering) {
      const auto next = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(tick_seconds * (step + 1)));
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - std::chrono::steady_clock::now()).count();
      if (left <= 0 || !SDL_WaitEventTimeout(&event, static_cast<int>(left))) {
        shimmer(window, ++step);
        continue;
      }
    } else if (!SDL_WaitEvent(&event)) {
      break;
    }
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
