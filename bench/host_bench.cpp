// Speed of what the hosts do on every frame or event: rendering the visible
// page, presenting it in the window, writing a snapshot, the
// headless clock, and reading a long text file through the item reader.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/common/png_writer.h"
#include "hosts/headless/headless_host.h"
#include "hosts/window/window_presenter.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/system.h"

namespace {

namespace fs = std::filesystem;

void draw_busy_page() {
  svc::reset_display();
  svc::set_graphics_mode();
  for (int y = 0; y < svc::screen_height; y += 4) svc::draw_line(0, y, 319, y + 3, y % 15 + 1, svc::Shape::filled_box);
  svc::locate(10, 5);
  svc::print_text("Fl\x84" "che: 45.227 km\xFD", svc::newline);
}

// What every present and snapshot starts with: the visible screen as
// palette indices, from the graphics page or from the 80x25 text screen's
// cells (640x200 pixels).
void BM_RenderVisibleScreen(benchmark::State& state) {
  draw_busy_page();
  for (auto _ : state) benchmark::DoNotOptimize(svc::render_visible_screen());
  state.SetItemsProcessed(state.iterations() * svc::screen_width * svc::screen_height);
}
BENCHMARK(BM_RenderVisibleScreen);

void BM_RenderVisibleTextScreen(benchmark::State& state) {
  svc::reset_display();
  // Straight into the cells: printing on the text screen also goes to standard output.
  auto& cells = svc::display().text_screen;
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = {static_cast<std::uint8_t>('A' + i % 26), 7};
  for (auto _ : state) benchmark::DoNotOptimize(svc::render_visible_screen());
}
BENCHMARK(BM_RenderVisibleTextScreen);

// A headless snapshot: render and write the palette PNG.
void BM_SnapshotPng(benchmark::State& state) {
  draw_busy_page();
  const fs::path path = fs::temp_directory_path() / ("orvelant-bench-" + std::to_string(getpid()) + ".png");
  for (auto _ : state) benchmark::DoNotOptimize(svc::host::write_png(path, svc::render_visible_screen()));
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
  fs::remove(path);
}
BENCHMARK(BM_SnapshotPng);

long max_rss_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One virtual hour of a program polling on the headless host (3.6 million
// polls) with a snapshot every virtual minute; the peak memory shows the host
// keeps nothing per event or per poll.
void BM_HeadlessVirtualHour(benchmark::State& state) {
  draw_busy_page();
  const fs::path path = fs::temp_directory_path() / ("orvelant-bench-hour-" + std::to_string(getpid()) + ".png");
  svc::host::HeadlessSettings settings;
  std::string script;
  for (int minute = 1; minute <= 60 * 25; ++minute) script += std::to_string(minute * 60) + " snap " + path.string() + "\n";
  settings.events = svc::host::parse_script(script);
  auto host = svc::host::make_headless_host(std::move(settings));
  const long rss_before = max_rss_kib();
  for (auto _ : state)
    for (int i = 0; i < 3'600'000; ++i) host->poll();
  state.counters["max_rss_growth_kib"] = static_cast<double>(max_rss_kib() - rss_before);
  fs::remove(path);
}
BENCHMARK(BM_HeadlessVirtualHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// A chapter file of 3000 records (colour, time, label, text) read item by item.
void BM_ReadItems3000Lines(benchmark::State& state) {
  const fs::path path = fs::temp_directory_path() / ("orvelant-bench-" + std::to_string(getpid()) + ".TXT");
  {
    std::ofstream out(path, std::ios::binary);
    for (int line = 0; line < 3000; ++line)
      out << ' ' << line % 15 + 1 << " , " << line * 3 << " ,\"Kapitel " << line / 100
          << "\",\"Die Hauptstadt Riga, an der Daugava gelegen, ist die gr\x94\xE1te Stadt des Baltikums.\"\r\n";
    out << '\x1a';
  }
  std::int16_t colour = 0, time = 0;
  std::string label, text;
  for (auto _ : state) {
    svc::open_file(path.string(), svc::FileMode::input, 1);
    while (!svc::at_end(1)) {
      svc::read_item(1, colour);
      svc::read_item(1, time);
      svc::read_item(1, label);
      svc::read_item(1, text);
    }
    svc::close_file(1);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * 3000);
  fs::remove(path);
}
BENCHMARK(BM_ReadItems3000Lines)->Unit(benchmark::kMicrosecond);


// The window host's present of a whole new picture (a hand-over, a new
// screen) and of the main screen's shimmering frame alone, sharp-scaled into
// the window surface of a 960x720 window (SDL's dummy video driver, which
// keeps the surface in memory).
void present_into_window(benchmark::State& state, bool frame_only) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 960, 720, 0);
  {
    svc::host::Presenter presenter(window, svc::host::Scaling::aspect);
    draw_busy_page();
    // As the window host shows it: the parts drawn on, compared with the screen.
    svc::IndexedImage text;
    auto show = [&] { return presenter.show(svc::visible_screen(text), svc::take_changed_area()); };
    show();
    int round = 0;
    for (auto _ : state) {
      ++round;
      if (frame_only)
        svc::draw_line(18, 15, 102, 66, round % 3 ? 7 : 15, svc::Shape::box);
      else
        svc::draw_line(0, 0, 319, 199, round % 15 + 1, svc::Shape::filled_box);
      benchmark::DoNotOptimize(show());
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
void BM_PresentWholePicture(benchmark::State& state) { present_into_window(state, false); }
void BM_PresentShimmeringFrame(benchmark::State& state) { present_into_window(state, true); }
BENCHMARK(BM_PresentWholePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentShimmeringFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
