// The end of a round: how many were right; four or more open the country's
// next chapter, which COMMON.TMP then says, fewer ask whether to play again.
#include <string>

#include "game/drawing.h"
#include "game/game.h"
#include "game/game_screen.h"
#include "game/keys.h"
#include "game/ruler.h"
#include "game/screen_layout.h"
#include "game/telling.h"
#include "game/texts.h"
#include "services/system.h"

namespace tombel {
namespace {

constexpr const char* won_motif = "MB T150 L8 O3 C E G O4 C4";

constexpr TextPlace heading_place{message_first_row, message_column, right_place_colour};
constexpr TextPlace news_place{message_first_row + 1, message_column, 15};
constexpr TextPlace again_place{message_first_row + 3, message_column, 15};

// How many chapter files EST1.TXT, EST2.TXT, ... the installation has for the
// country, counting up to the first one missing.
int chapter_files(const handover::State& state) {
  int count = 0;
  for (;;) {
    try {
      svc::open_file(state.install_path + state.country_code + std::to_string(count + 1) + ".TXT", svc::FileMode::input,
                     1);
    } catch (const svc::FatalError&) {
      return count;
    }
    svc::close_file(1);
    ++count;
  }
}

// The country's counter one higher, at most its number of chapters: the
// chapter that opens, or 0 when every one is open already.
int count_event_as_played(Game& g) {
  float& progress = g.state.progress[static_cast<std::size_t>(g.country)];
  const float most = static_cast<float>(chapter_files(g.state));
  if (progress >= most) return 0;
  progress = progress + 1 > most ? most : progress + 1;
  return static_cast<int>(progress);
}

}  // namespace

Step show_score(Game& g) {
  clear_texts();
  draw_ruler(g.strip);
  print_in_frame(asking_place, "Ergebnis");
  print_in_frame(event_place, score_text(g));
  return g.right >= right_to_win ? Step::open_next_chapter : Step::ask_again;
}

Step open_next_chapter(Game& g) {
  g.opened_chapter = count_event_as_played(g);
  handover::write_hand_over_state(g.state);
  svc::play_music(won_motif);
  print_at(heading_place, "Geschafft!");
  print_at(news_place, chapter_news(g));
  print_at(again_place.row, again_place.column, 7, "Weiter zum Men\x81 mit einer Taste");
  tell_round_won(g);
  return Step::wait_on_next_chapter;
}

Step wait_on_next_chapter(Game&) {
  next_key();
  return Step::leave_to_menu;
}

Step ask_again(Game& g) {
  print_at(heading_place.row, heading_place.column, wrong_band_colour,
           "Ab " + std::to_string(right_to_win) +
               " richtigen \x94"
               "ffnet sich");
  print_at(news_place.row, news_place.column, wrong_band_colour,
           "das n\x84"
           "chste Kapitel.");
  print_at(again_place, again_question);
  tell_again(g);
  return Step::wait_on_again;
}

Step wait_on_again(Game&) {
  for (;;) {
    const int key = next_key();
    if (is_yes(key)) return Step::start_round;
    if (is_no(key) || key == svc::key::esc) return Step::leave_to_menu;
  }
}

}  // namespace tombel
