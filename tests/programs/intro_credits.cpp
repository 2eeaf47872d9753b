// The map introduction and the credits of a fresh start, run in the real menu
// program: the painted map, every credits screen revealed in its order, the
// melody, and what keys do during the pauses.
//
// Timing of a fresh start (virtual seconds): the title stands 7 s; each
// reveal scans its areas at 1/60 s a row (three areas: 2 s; screen 8: 2.6 s;
// screens 9 and 10: 1.28 s); the melody holds the program about 15 s before
// the first pause; every pause lasts 3 s.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/interface/host.h"
#include "hosts/null/null_host.h"
#include "menu/intro_tables.h"
#include "menu_fixture.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu_test {
namespace {

constexpr int width = 320, height = 200;

// How long play_music holds the program until the song's last notes are
// queued: the first 33 of its 52 notes.
constexpr double music_hold = 14.83;

// The rows a screen's reveal scans, over all its passes.
int scanned_rows(const menu::CreditsScreen& screen) {
  int scanned = 0;
  for (int p = 0; p < screen.pass_count; ++p) {
    const auto& a = menu::reveal_areas[static_cast<std::size_t>(screen.passes[static_cast<std::size_t>(p)].area)];
    scanned += a.y_to - a.y_from + 1;
  }
  return scanned;
}

// The pause of each credits screen, from its start, on a fresh start without
// keys; a snapshot in its middle sees the screen complete.
std::vector<double> pause_starts() {
  const double title = 7.007, rows = 1.0 / 60, pause = 3.0 + 0.03;
  const double first_pause = title + 120 * rows + music_hold;
  std::vector<double> starts = {first_pause};
  for (std::size_t s = 1; s < menu::credits_screens.size(); ++s) {
    starts.push_back(starts.back() + pause + scanned_rows(menu::credits_screens[s]) * rows);
  }
  return starts;
}

// What the map must look like, computed with the screen services in this
// process: START.BGR put on a page and painted from the seeds.
Picture painted_map() {
  svc::host::use_null_host();
  svc::set_graphics_mode();
  const std::string file = read_bytes(fs::path(ORVELANT_DATA_DIR) / "START.BGR");
  std::vector<std::int16_t> image((file.size() - 7 + 1) / 2);
  for (std::size_t i = 7; i < file.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(file[i]);
    auto& element = image[(i - 7) / 2];
    element = static_cast<std::int16_t>(((i - 7) % 2 == 0) ? (element & 0xFF00) | byte : (element & 0x00FF) | (byte << 8));
  }
  svc::set_pages(0, 0);
  svc::put_image(0, 0, image, svc::image_replace);
  for (const auto& seed : menu::map_seeds) svc::flood_fill(seed.x, seed.y, seed.fill, 15);
  Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels.push_back(svc::get_pixel(x, y));
  return p;
}

// The map with screen s revealed: every lit pixel of its texts inside a pass's
// area turns the map pixel (shifted by the pass) black.
Picture revealed(const Picture& map, std::size_t s) {
  const auto& screen = menu::credits_screens[s];
  svc::set_pages(1, 0);
  svc::clear_screen();
  menu::print_credits_texts(screen);
  Picture p = map;
  for (int k = 0; k < screen.pass_count; ++k) {
    const auto& pass = screen.passes[static_cast<std::size_t>(k)];
    const auto& a = menu::reveal_areas[static_cast<std::size_t>(pass.area)];
    for (int y = a.y_from; y <= a.y_to; ++y)
      for (int x = a.x_from; x <= a.x_to; ++x)
        if (svc::get_pixel(x, y) != 0) p.pixels[static_cast<std::size_t>(y * width + x + pass.shift)] = 0;
  }
  return p;
}

int differing_pixels(const Picture& a, const Picture& b) {
  if (a.pixels.size() != b.pixels.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

std::string number(double t) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", t);
  return text;
}

// The lit pixels of one text of a credits screen, printed as the program does.
std::vector<std::pair<int, int>> lit_pixels_of(std::size_t screen, std::string_view text) {
  std::vector<std::pair<int, int>> lit;
  for (int i = 0; i < menu::credits_screens[screen].text_count; ++i) {
    const auto& t = menu::credits_screens[screen].texts[static_cast<std::size_t>(i)];
    if (t.text != text) continue;
    const auto pixels = printed_pixels(t.row, t.column, t.text);
    lit.insert(lit.end(), pixels.begin(), pixels.end());
  }
  return lit;
}

using IntroCredits = MenuRun;

TEST_F(IntroCredits, EveryScreenIsRevealedInTurnAndTheMainScreenFollows) {
  const auto starts = pause_starts();
  std::vector<std::string> script;
  for (std::size_t s = 0; s < starts.size(); ++s)
    script.push_back(number(starts[s] + 1.5) + " snap @screen" + std::to_string(s) + ".png");
  // (Events in the order of their times.) Right after the first pause the labels are wiped and screen 1 has not reached its first text yet.
  script.insert(script.begin() + 1, number(starts[0] + 3.1) + " snap @painted.png");
  script.push_back(number(starts.back() + 3.5) + " text @main.txt");
  script.push_back(number(starts.back() + 4) + " quit");
  const Result r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  const Picture map = painted_map();
  const Picture painted = read_png(out("painted.png"));
  EXPECT_EQ(differing_pixels(painted, map), 0);
  expect_matches_expected(out("painted.png"), "intro_map_painted.png");
  for (std::size_t s = 0; s < starts.size(); ++s) {
    SCOPED_TRACE("screen " + std::to_string(s));
    const Picture shot = read_png(out("screen" + std::to_string(s) + ".png"));
    EXPECT_EQ(differing_pixels(shot, revealed(map, s)), 0);
    expect_matches_expected(out("screen" + std::to_string(s) + ".png"), "intro_credits_" + std::to_string(s) + ".png");
  }
  EXPECT_TRUE(shows_main_screen(read_lines(out("main.txt"))));
}

TEST_F(IntroCredits, TheAmpersandIsNeverRevealedAndShiftedPassesLandToTheRight) {
  const auto starts = pause_starts();
  const Result r = run({number(starts[1] + 1.5) + " snap @one.png", number(starts[6] + 1.5) + " snap @six.png",
                        number(starts[10] + 1.5) + " snap @ten.png", number(starts[10] + 2) + " quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Picture map = painted_map();
  // "& Bertholdo" at row 16 column 3: the ampersand's cell (x 16 to 23) lies
  // left of area 3 and stays as the map has it.
  const Picture one = read_png(out("one.png"));
  for (int y = 120; y < 128; ++y)
    for (int x = 16; x < 24; ++x) EXPECT_EQ(one.at(x, y), map.at(x, y)) << x << "," << y;
  // Area 2 of screen 6 one pixel, of screen 10 two pixels to the right: the
  // left column of "B" of "Bert-" (row 11 column 9, x 64) stays coloured, x 65 is black.
  const Picture six = read_png(out("six.png"));
  int black_at_64 = 0, black_at_65 = 0;
  for (int y = 80; y < 88; ++y) {
    black_at_64 += six.at(64, y) == 0;
    black_at_65 += six.at(65, y) == 0;
  }
  EXPECT_EQ(black_at_64, 0);
  EXPECT_GT(black_at_65, 0);
  // Screen 10: "dori-" (row 11 column 9): nothing black left of x 66 in its row.
  const Picture ten = read_png(out("ten.png"));
  int black_before_66 = 0, black_at_66_67 = 0;
  for (int y = 80; y < 88; ++y) {
    for (int x = 60; x < 66; ++x) black_before_66 += ten.at(x, y) == 0;
    black_at_66_67 += (ten.at(66, y) == 0) + (ten.at(67, y) == 0);
  }
  EXPECT_EQ(black_before_66, 0);
  EXPECT_GT(black_at_66_67, 0);
}

TEST_F(IntroCredits, TheRevealIsAWipeFromTopToBottom) {
  // Halfway through area 1 of screen 0 the upper rows of "Estland" are black
  // and the lower ones still painted.
  const double area1_start = 7.007;
  const double mid = area1_start + (40 - 26 + 4) / 60.0;  // four rows into the label (y 40 to 47)
  const Result r = run({number(mid) + " snap @wipe.png", number(mid + 0.5) + " quit"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Picture wipe = read_png(out("wipe.png"));
  const Picture done = revealed(painted_map(), 0);
  int upper = 0, lower = 0;
  for (int x = 54; x <= 120; ++x) {
    upper += done.at(x, 41) == 0 && wipe.at(x, 41) == 0;
    lower += done.at(x, 46) == 0 && wipe.at(x, 46) == 0;
  }
  EXPECT_GT(upper, 0);
  EXPECT_EQ(lower, 0);
}

TEST_F(IntroCredits, TheMelodyIsTheFolkSongAndHoldsTheFirstPause) {
  const auto starts = pause_starts();
  const fs::path tones = out("tones.txt");
  // The last notes sound on for about 10 s after the first pause began.
  const Result r = run({number(starts[0] - 0.5) + " snap @held.png", number(starts[0] + 3.5) + " snap @after.png",
                        number(starts[0] + 12) + " quit"},
                       {"<default>"}, {"ORVELANT_TONES=" + tones.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // Notes: name, sharp, octave (2 from about 262 Hz), length.
  struct Note {
    char name;
    bool sharp;
    int octave, length;
  };
  const std::vector<Note> song = {
      {'e', 0, 2, 4}, {'a', 0, 2, 4}, {'c', 1, 3, 4}, {'b', 0, 2, 8}, {'g', 1, 2, 8}, {'a', 0, 2, 4}, {'e', 0, 2, 4},
      {'e', 0, 2, 4}, {'a', 0, 2, 3}, {'c', 1, 3, 8}, {'e', 0, 3, 8}, {'c', 1, 3, 8}, {'b', 0, 2, 2}, {'e', 0, 2, 4},
      {'a', 0, 2, 4}, {'c', 1, 3, 4}, {'b', 0, 2, 8}, {'g', 1, 2, 8}, {'a', 0, 2, 4}, {'e', 0, 2, 4}, {'e', 0, 2, 4},
      {'a', 0, 2, 3}, {'c', 1, 3, 8}, {'d', 0, 3, 8}, {'b', 0, 2, 8}, {'a', 0, 2, 2}, {'e', 0, 3, 4}, {'e', 0, 3, 4},
      {'f', 1, 3, 4}, {'e', 0, 3, 8}, {'d', 0, 3, 8}, {'c', 1, 3, 4}, {'a', 0, 2, 4}, {'b', 0, 2, 4}, {'a', 0, 2, 4},
      {'e', 0, 2, 4}, {'a', 0, 2, 4}, {'a', 0, 2, 8}, {'b', 0, 2, 8}, {'c', 1, 3, 4}, {'d', 0, 3, 8}, {'b', 0, 2, 8},
      {'a', 0, 2, 2}, {'d', 0, 3, 2}, {'a', 0, 2, 4}, {'d', 0, 3, 2}, {'a', 0, 2, 4}, {'b', 0, 2, 4}, {'d', 0, 3, 4},
      {'c', 1, 3, 8}, {'b', 0, 2, 8}, {'a', 0, 2, 2},
  };
  ASSERT_EQ(song.size(), 52u);
  auto semitone = [](char name) {
    switch (name) {
      case 'c': return 0;
      case 'd': return 2;
      case 'e': return 4;
      case 'f': return 5;
      case 'g': return 7;
      case 'a': return 9;
      default: return 11;
    }
  };

  struct Logged {
    double start, frequency, duration;
  };
  std::vector<Logged> sounds;
  for (const auto& line : read_lines(tones)) {
    Logged l{};
    if (std::sscanf(line.c_str(), "%lf,%lf,%lf", &l.start, &l.frequency, &l.duration) == 3 && l.frequency > 0)
      sounds.push_back(l);
  }
  ASSERT_EQ(sounds.size(), song.size());
  for (std::size_t i = 0; i < song.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1));
    const Note& n = song[i];
    const double frequency = 440.0 * std::pow(2.0, (semitone(n.name) + n.sharp - 9) / 12.0 + (n.octave - 2));
    EXPECT_NEAR(sounds[i].frequency, frequency, 1.0);
    // Tempo 120: a whole note lasts 2 s; a note sounds for 7/8 of its length.
    EXPECT_NEAR(sounds[i].duration, 2.0 / n.length * 7 / 8, 0.01);
    if (i > 0) {
      EXPECT_NEAR(sounds[i].start - sounds[i - 1].start, 2.0 / song[i - 1].length, 0.01);
    }
  }
  // The melody began when screen 0 was revealed; the first pause starts once
  // its last notes are queued, about 15 s later, and lasts 3 s.
  EXPECT_NEAR(sounds[0].start, 9.0, 0.2);
  const Picture map = painted_map();
  EXPECT_EQ(differing_pixels(read_png(out("held.png")), revealed(map, 0)), 0);
  EXPECT_NE(differing_pixels(read_png(out("after.png")), revealed(map, 0)), 0);
}

// The window falls silent when the program ends; so does the log: what was
// still queued at the end never sounded.
TEST_F(IntroCredits, TheProgramsEndCutsTheMelodyOff) {
  const double end = pause_starts()[0] + 4;  // the last notes are sounding
  const fs::path tones = out("tones.txt");
  const Result r = run({number(end) + " quit"}, {"<default>"}, {"ORVELANT_TONES=" + tones.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto lines = read_lines(tones);
  ASSERT_FALSE(lines.empty());
  int notes = 0;
  double last_end = 0;
  for (const auto& line : lines) {
    double start = 0, frequency = 0, duration = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf", &start, &frequency, &duration), 3) << line;
    EXPECT_LT(start, end + 0.01) << line;
    notes += frequency > 0;
    last_end = start + duration;
  }
  EXPECT_NEAR(last_end, end, 0.01);  // the sounding entry ends with the program
  EXPECT_GT(notes, 33);              // those queued while play_music held the program have begun
  EXPECT_LT(notes, 52);
}

TEST_F(IntroCredits, OnTheFirstPassKeysOnlyShortenThePauses) {
  // Eleven keys during the first reveal end all eleven pauses at once; the
  // reveals still run in full and the sequence ends on the main screen.
  std::vector<std::string> script;
  for (int k = 0; k < 11; ++k) script.push_back(number(7.5 + k * 0.05) + " key Space");
  double reveals = 7.007 + 2.0 + music_hold;
  for (std::size_t s = 1; s < menu::credits_screens.size(); ++s) {
    reveals += scanned_rows(menu::credits_screens[s]) / 60.0;
  }
  script.push_back(number(reveals - 0.5) + " text @late.txt");
  script.push_back(number(reveals + 0.5) + " text @main.txt");
  script.push_back(number(reveals + 1) + " quit");
  const Result r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(shows_main_screen(read_lines(out("late.txt"))));
  EXPECT_TRUE(shows_main_screen(read_lines(out("main.txt"))));
}

TEST_F(IntroCredits, APauseAcrossMidnightEndsAsUsual) {
  // The first pause begins about 1 s before midnight.
  const auto starts = pause_starts();
  const Result r = run({number(starts[1] + 1.5) + " snap @one.png", number(starts[1] + 2) + " quit"}, {"<default>"},
                       {"ORVELANT_CLOCK=23:59:35"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(differing_pixels(read_png(out("one.png")), revealed(painted_map(), 1)), 0);
}

TEST_F(IntroCredits, OnTheRepeatingDemonstrationTheFirstKeyOfAPauseLeadsToTheMainScreen) {
  // Short texts: the four texts take 6 s each, so the map comes at 24 s and
  // its first reveal ends at 26 s.
  write_common("EST", 0, 0, 0);
  for (const char* name : {"SINN.TXT", "STARTMEN.TXT", "SPIEL.TXT", "TEXTBET.TXT"})
    write_bytes(folder / name, "Kurz\r\na\r\nb\r\n");
  struct Case {
    double key, before, after;
  };
  // A key during the first reveal is seen when its pause begins; a key in the
  // pause of screen 1 at once.
  const Case cases[] = {{24.5, 25.8, 26.5}, {32.0, 31.9, 32.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("key at " + number(c.key));
    // The look before the pause may come after the key: the script in time order.
    std::vector<std::pair<double, std::string>> events = {
        {c.before, "text @before.txt"}, {c.key, "key Space"}, {c.after, "text @after.txt"}, {c.after + 0.5, "quit"}};
    std::sort(events.begin(), events.end());
    std::vector<std::string> script;
    for (const auto& [time, event] : events) script.push_back(number(time) + " " + event);
    const Result r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(shows_main_screen(read_lines(out("before.txt"))));
    EXPECT_TRUE(shows_main_screen(read_lines(out("after.txt"))));
  }
}

TEST_F(IntroCredits, ScreenEightRevealsHalvikBeforePastor) {
  // Passes 1, 3, 2 shifted by one, 3: "In den" first, then "Halvik", then
  // "Pastor" one pixel to the right. Snapshots every 1/20 s from the pause of
  // screen 7 (a fresh start without keys: about 58.3 s to 61.3 s) to that of
  // screen 8.
  struct Word {
    std::string_view text;
    int shift;
    std::vector<std::pair<int, int>> pixels;
    int first_shown = -1;  // the snapshot in which most of it is black
  };
  std::vector<Word> words = {{"In den", 0, {}}, {"Halvik", 0, {}}, {"Pastor", 1, {}}};
  for (auto& w : words) w.pixels = lit_pixels_of(8, w.text);
  std::vector<std::string> script;
  const int snapshots = 140;
  for (int k = 0; k < snapshots; ++k) script.push_back(std::to_string(59.0 + k * 0.05) + " snap @o" + std::to_string(k) + ".png");
  script.push_back(std::to_string(59.0 + snapshots * 0.05) + " quit");
  const Result r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Only the pixels that screen 7's letters leave coloured ("Halvik" shares
  // cells with "Bertholdo") tell when a word appears.
  const Picture before = read_png(out("o0.png"));
  for (auto& w : words) std::erase_if(w.pixels, [&](const auto& px) { return before.at(px.first + w.shift, px.second) == 0; });
  for (int k = 1; k < snapshots; ++k) {
    const Picture p = read_png(out("o" + std::to_string(k) + ".png"));
    for (auto& w : words) {
      ASSERT_FALSE(w.pixels.empty()) << w.text;
      std::size_t black = 0;
      for (const auto& [x, y] : w.pixels) black += p.at(x + w.shift, y) == 0;
      if (w.first_shown < 0 && 2 * black > w.pixels.size()) w.first_shown = k;
    }
  }
  for (const auto& w : words) EXPECT_GT(w.first_shown, 0) << w.text;
  EXPECT_LT(words[0].first_shown, words[1].first_shown);
  EXPECT_LT(words[1].first_shown, words[2].first_shown);
}

}  // namespace
}  // namespace menu_test
