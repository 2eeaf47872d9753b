// The menu program: its program-wide state and its steps. Each screen is a
// step that does its work and names the step that follows; run_menu() runs
// them one after another, so the stack never grows however long it runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "handover/handover.h"

namespace menu {

enum class Step {
  start_check,
  show_background_map,
  play_credits,
  show_intro_texts,
  enter_main_screen,
  selection_wait,
  handle_menu_key,
  finish_menu_key,
  end_menu_program,
  end,  // the program ends normally
};

struct Menu {
  // Tables built at start-up.
  std::array<std::array<std::string, 13>, 4> fact_sheet_rows;
  std::array<float, 4> flag_frame_top{};
  std::array<float, 4> flag_frame_bottom{};
  std::array<std::string, 3001> intro_text_lines;
  std::array<float, 15> random_flag_data{};
  std::array<std::string, 5> text_file_names;
  std::array<float, 7> fade_colours{};
  std::string marquee_text;
  std::string press_key_line;
  std::array<std::int16_t, 32401> image_buffer{};

  // Hand-over state: printer_port, install_path, country_code, progress.
  handover::State state;

  // Main screen.
  float selected_country = 0;
  std::string pending_key;
  float key_length = 0;
  float blink_step = 0;
  float frame_colour = 0;
  float blink_start = 0;
  float idle_start = 0;
  std::int16_t leave_requested = 0;
  std::int16_t viewer_requested = 0;
  float map_origin_x = 0;
  float map_origin_y = 0;
  float island_shift = 0;
  std::string quit_answer;

  // Introductory texts.
  float intro_text_number = 0;
  float intro_repeat = 0;
  float intro_line_count = 0;
  float scroll_step = 0;
  float marquee_position = 0;
  float press_key_position = 0;
};

// Start-up: builds the tables; an empty command tail shows the syntax help.
Step start_up(Menu& m);

// Title and start check.
Step start_check(Menu& m);
void title_screen(Menu& m);

// Main screen.
Step enter_main_screen(Menu& m);
// The sum of the three progress counters: 6 shows the end-of-game screen
// first, 0 leads from the start check to the introductory texts.
float progress_sum(const Menu& m);
// A new game: every country's first chapter available again.
void reset_progress(Menu& m);
// The outline two pixels around the flag of a country (1..3).
void draw_flag_frame(const Menu& m, int country, double colour);
void draw_fact_sheet_panel(Menu& m);
void show_fact_sheet(Menu& m);
Step selection_wait(Menu& m);
Step handle_menu_key(Menu& m);
void draw_country_outline(Menu& m);
Step finish_menu_key(Menu& m);
void confirm_quit(Menu& m);
// What the main screen, and the quit question over it, show the host.
void tell_main_screen(const Menu& m);
void tell_quit_question(const Menu& m);
Step end_menu_program(Menu& m);
// The end-of-game screen; true when the user chose to end the program.
bool show_end_of_game_screen(Menu& m);

// Demonstration and introduction.
Step show_intro_texts(Menu& m);
void print_running_window(const std::string& text, float position, float width);
Step show_background_map(Menu& m);
void paint_map(Menu& m);
Step play_credits(Menu& m);
struct CreditsScreen;
// What the introduction shows: the map, and the words of the screen whose
// letters have just come whole (none before the first).
void tell_introduction(const Menu& m, const CreditsScreen* revealed);
void reveal_area(Menu& m, int area, int shift);
// True when the pause leads to the main screen instead of returning.
bool credits_pause(Menu& m);
void erase_map_text(Menu& m);

// The keys a user presses to get from the selected item of a list shown
// top to bottom (a flag, a choice) to another, without wrapping round: Down
// to one below, Up to one above, Enter on the selected one itself.
std::string keys_to_item(int selected, int item);

// Runs the steps from start-up until the program ends or hands over.
void run_menu();

}  // namespace menu
