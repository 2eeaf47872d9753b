/*
 * Draws what stays for a whole round, the title and the frame, and clears the parts that change.
 * draw_game_screen wipes the whole screen, so start_round calls it once and clear_texts serves
 * between questions.
 */
#include "game/game_screen.h"

#include <array>

#include "game/drawing.h"
#include "game/screen_layout.h"
#include "services/screen.h"

namespace tombel {
namespace {

// Indexed by Game::country, so the order must match the numbers country_number gives.
constexpr std::array<const char*, 4> country_names = {"", "Estland", "Lettland", "Litauen"};

}  // namespace

std::string title_text(const Game& g) {
  return g.country == 0 ? std::string("Zeitreise") : "Zeitreise: " + country_name(g);
}

std::string country_name(const Game& g) { return country_names[static_cast<std::size_t>(g.country)]; }

void draw_game_screen(const Game& g) {
  svc::set_graphics_mode();
  svc::clear_screen();
  print_at(title_place, title_text(g));
  svc::draw_line(question_frame.x1, question_frame.y1, question_frame.x2, question_frame.y2, question_frame_colour,
                 svc::Shape::box);
}

void clear_texts() {
  clear(question_number_area);
  // This box lies one pixel inside the frame on each side, so the frame's line survives.
  clear(question_frame_inside);
  clear(message_area);
  clear(right_year_area);
  clear(pointer_year_area);
}

}  // namespace tombel
