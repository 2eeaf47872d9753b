// The game stand-in: what the game would do here is replay the historical
// event of the chapter; this one only lets the user count it as played.
#include "game/tombel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "handover/handover.h"
#include "services/screen.h"
#include "services/system.h"

namespace tombel {
namespace {

constexpr std::array<const char*, 3> country_names = {"Estland", "Lettland", "Litauen"};

// What the viewer saves: the image array of the strip (0,140)-(319,199) and
// zeros after it, 19650 bytes.
using StripBuffer = std::array<std::int16_t, 9826>;

struct Row {
  int row, column, colour;
  const char* text;
};

constexpr std::array<Row, 9> explanation = {{
    {2, 2, 14, "TOMBEL - das Spiel zum Kapitel"},
    {5, 2, 7, "Hier spielt das Spiel das historische"},
    {6, 2, 7, "Ereignis des Kapitels nach, das Sie"},
    {7, 2, 7, "eben gelesen haben. Unten sehen Sie"},
    {8, 2, 7, "die Zeitleiste dieser Stelle."},
    {12, 2, 10, "J"},
    {12, 8, 15, "Ereignis als nachgespielt z\x84hlen"},
    {14, 2, 12, "N/Esc"},
    {14, 8, 15, "zur\x81" "ck, ohne zu z\x84hlen"},
}};

// 1 EST, 2 LET, 3 LIT, 0 any other code.
int country_number(const std::string& country_code) {
  if (country_code == "EST") return 1;
  if (country_code == "LET") return 2;
  if (country_code == "LIT") return 3;
  return 0;
}

void show_screen(const handover::State& state, const StripBuffer& strip) {
  svc::set_graphics_mode();
  svc::clear_screen();
  for (const Row& line : explanation) {
    svc::locate(line.row, line.column);
    svc::set_text_colour(line.colour);
    svc::print_text(line.text, svc::newline);
  }
  const int country = country_number(state.country_code);
  if (country != 0) {
    svc::locate(10, 2);
    svc::set_text_colour(11);
    svc::print_text(std::string("Land: ") + country_names[static_cast<std::size_t>(country - 1)], svc::newline);
  }
  svc::put_image(0, 140, strip, svc::image_replace);
}

enum class Answer { played, back };

Answer wait_for_answer() {
  const std::string esc(1, svc::key::esc);
  for (;;) {
    const std::string key = svc::poll_key();
    if (key == "J" || key == "j") return Answer::played;
    if (key == "N" || key == "n" || key == esc) return Answer::back;
  }
}

// How many chapter files EST1.TXT, EST2.TXT, ... the installation has for the
// country, counting up to the first one missing.
int chapter_files(const handover::State& state) {
  int count = 0;
  for (;;) {
    try {
      svc::open_file(state.install_path + state.country_code + std::to_string(count + 1) + ".TXT",
                     svc::FileMode::input, 1);
    } catch (const svc::FatalError&) {
      return count;
    }
    svc::close_file(1);
    ++count;
  }
}

// The played country's counter one higher, at most to its number of chapters.
void count_event_as_played(handover::State& state) {
  const int country = country_number(state.country_code);
  if (country == 0) return;
  float& progress = state.progress[static_cast<std::size_t>(country)];
  const float most = static_cast<float>(chapter_files(state));
  if (progress < most) progress = progress + 1 > most ? most : progress + 1;
}

}  // namespace

void run_game() {
  handover::State state;
  handover::parse_command_tail(state);
  if (!handover::test_hand_over_file(state)) {
    svc::print_text("Bitte starten Sie zuerst GALPENIX.EXE", svc::newline);
    svc::close_file(1);
    return;
  }
  svc::close_file(1);
  handover::read_hand_over_state(state);
  auto strip = std::make_unique<StripBuffer>();
  svc::load_image_file(state.install_path + "ZEIT.TMP", *strip);
  show_screen(state, *strip);
  if (wait_for_answer() == Answer::played) {
    count_event_as_played(state);
    handover::write_hand_over_state(state);
  }
  svc::run_program(state.install_path + "LUMARO.EXE");
}

}  // namespace tombel
