// The introduction proper: the country names and ten credits screens appear
// as black letters on the painted map, pixel by pixel from the hidden page,
// while the folk song plays on the first pass.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "formats/reader_text.h"
#include "menu/intro_tables.h"
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {
namespace {

// The wipe stays visible on a fast machine: every scanned row of an area
// waits this long on the clock (area 1, 43 rows: about 0.7 s).
constexpr double seconds_per_row = 1.0 / 60;
constexpr float pause_seconds = 3;

// The title melody, a Lithuanian folk song: 52 notes, about 25 s at tempo 120.
constexpr std::string_view folk_song =
    "MB t120 o2 e4 a4 o3 c+4 o2 b8 g+8 a4 e4 e4 a3 o3 c+8 e8 c+8 o2 b2 o2 e4 a4 o3 c+4 o2 b8 g+8 a4 e4 e4 a3 o3 "
    "c+8 d8 o2 b8 a2 o3 e4 e4 f+4 e8 d8 c+4 o2 a4 b4 a4 e4 a4 a8 b8 o3 c+4 d8 o2 b8 a2 o3 d2 o2 a4 o3 d2 o2 a4 "
    "b4o3 d4 c+8 o2 b8 a2";
static_assert(folk_song.size() == 233);

void run_passes(Menu& m, const CreditsScreen& screen) {
  for (int i = 0; i < screen.pass_count; ++i) {
    const Pass& pass = screen.passes[static_cast<std::size_t>(i)];
    reveal_area(m, pass.area, pass.shift);
  }
}

}  // namespace

void tell_introduction(const Menu& m, const CreditsScreen* revealed) {
  // During the demonstration a key leads back to the main screen; in the
  // first introduction it only cuts the pause short.
  svc::StepView step{.name = revealed && revealed != &credits_screens[0] ? "credits" : "introduction",
                     .keys = {{"Space", m.intro_repeat == 1 ? "Zum Men\x81" : "Weiter"}},
                     .regions = {{.name = "screen", .box = svc::whole_screen, .keys = "Space"}}};
  if (revealed) {
    std::string words;
    for (int i = 0; i < revealed->text_count; ++i)
      formats::append_line(words, revealed->texts[static_cast<std::size_t>(i)].text);
    step.texts.push_back({revealed == &credits_screens[0] ? "countries" : "credits", words});
  }
  svc::tell_step(step);
}

Step play_credits(Menu& m) {
  run_passes(m, credits_screens[0]);
  tell_introduction(m, &credits_screens[0]);
  svc::set_pages(0, 0);
  // Returns once the song's last notes are queued, about 15 s in; the rest
  // sounds on during the following screens.
  if (m.intro_repeat == 0) svc::play_music(folk_song);
  if (credits_pause(m)) return Step::enter_main_screen;
  erase_map_text(m);

  for (std::size_t s = 1; s < credits_screens.size(); ++s) {
    svc::set_pages(1, 0);
    svc::clear_screen();
    print_credits_texts(credits_screens[s]);
    run_passes(m, credits_screens[s]);
    tell_introduction(m, &credits_screens[s]);
    // The last screen's letters stay on the map; page 1 stays active.
    const bool last = s == credits_screens.size() - 1;
    if (!last) svc::set_pages(0, 0);
    if (credits_pause(m)) return Step::enter_main_screen;
    if (!last) erase_map_text(m);
  }
  return m.intro_repeat == 1 ? Step::show_intro_texts : Step::enter_main_screen;
}

void print_credits_texts(const CreditsScreen& screen) {
  for (int i = 0; i < screen.text_count; ++i) {
    const CreditsText& t = screen.texts[static_cast<std::size_t>(i)];
    svc::locate(t.row, t.column);
    svc::print_text(t.text, svc::newline);
  }
}

void reveal_area(Menu&, int area, int shift) {
  const Area& a = reveal_areas[static_cast<std::size_t>(area)];
  for (int y = a.y_from; y <= a.y_to; ++y) {
    for (int x = a.x_from; x <= a.x_to; ++x) {
      if (svc::get_pixel(x, y) != 0) {
        svc::set_pages(0, 0);
        svc::set_pixel(x + shift, y, 0);
        svc::set_pages(1, 0);
      }
    }
    svc::pace(seconds_per_row);
  }
}

bool credits_pause(Menu& m) {
  const float t = svc::seconds_since_midnight();
  for (;;) {
    const bool key = !svc::poll_key().empty();
    if (key && m.intro_repeat == 1) return true;
    if (key) return false;
    if (svc::seconds_since(t) > pause_seconds) return false;
  }
}

void erase_map_text(Menu& m) {
  for (const auto& seed : map_seeds) svc::flood_fill(seed.x, seed.y, 0, 15);
  paint_map(m);
}

}  // namespace menu
