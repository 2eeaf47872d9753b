// Speed of the screen services on their hottest paths: the full-page fill,
// pixel access as the reveal uses it, image transfer and the text grid.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "services/screen.h"
#include "services/screen/display.h"

namespace {

void start_graphics() {
  svc::reset_display();
  svc::set_graphics_mode();
}

// The worst ordinary case: every pixel of the page in one fill.
void BM_FloodFillFullPage(benchmark::State& state) {
  start_graphics();
  int colour = 1;
  for (auto _ : state) {
    svc::flood_fill(160, 100, colour, 15);
    colour = colour % 14 + 1;
  }
  state.SetItemsProcessed(state.iterations() * svc::screen_width * svc::screen_height);
}
BENCHMARK(BM_FloodFillFullPage);

// A comb of border lines: the fill has to turn at every tooth.
void BM_FloodFillComb(benchmark::State& state) {
  start_graphics();
  for (int x = 4; x < svc::screen_width; x += 4) {
    svc::draw_line(x, x % 8 == 0 ? 0 : 1, x, x % 8 == 0 ? 198 : 199, 15);
  }
  int colour = 1;
  for (auto _ : state) {
    svc::flood_fill(1, 1, colour, 15);
    colour = colour % 14 + 1;
  }
}
BENCHMARK(BM_FloodFillComb);

void BM_SetAndGetPixel(benchmark::State& state) {
  start_graphics();
  int x = 0, y = 0;
  for (auto _ : state) {
    svc::set_pixel(x, y, 0);
    benchmark::DoNotOptimize(svc::get_pixel(x + 1, y));
    if (++x == svc::screen_width) x = 0, y = (y + 1) % svc::screen_height;
  }
}
BENCHMARK(BM_SetAndGetPixel);

void BM_PutImageWholeScreen(benchmark::State& state) {
  start_graphics();
  std::vector<std::int16_t> array(16002);
  svc::get_image(0, 0, 319, 199, array);
  for (auto _ : state) svc::put_image(0, 0, array, svc::image_replace);
}
BENCHMARK(BM_PutImageWholeScreen);

void BM_VisibleTextGrid(benchmark::State& state) {
  start_graphics();
  for (int row = 1; row <= 25; ++row) svc::print_text("Estland Lettland Litauen \x84\x94\x81\xe1 0123456", svc::no_newline);
  for (auto _ : state) benchmark::DoNotOptimize(svc::visible_text_grid());
}
BENCHMARK(BM_VisibleTextGrid);

}  // namespace
