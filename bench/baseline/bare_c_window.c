/* The memory baseline of the desktop benchmarks: a bare SDL window written
 * in plain C, so that it maps no C++ runtime, of the size given (the
 * programs' first window, which the benchmark works out), that waits for
 * events and repaints itself in another colour at every key, saying when, as
 * the C++ bare window does. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long epoch_microseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

static void paint(SDL_Window* window, Uint8 level) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, level, level, level));
  SDL_UpdateWindowSurface(window);
}

int main(int argc, char** argv) {
  const int width = argc > 2 ? atoi(argv[1]) : 0, height = argc > 2 ? atoi(argv[2]) : 0;
  if (width <= 0 || height <= 0) {
    fprintf(stderr, "usage: bare_c_window WIDTH HEIGHT\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare SDL window in C", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  Uint8 level = 0;
  paint(window, level);
  fprintf(stderr, "bare: presented at %lld us\n", epoch_microseconds());
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) paint(window, level);
    if (event.type == SDL_KEYDOWN) {
      level = (Uint8)(level + 85);
      paint(window, level);
      fprintf(stderr, "bare: presented (answering a key) at %lld us\n", epoch_microseconds());
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
