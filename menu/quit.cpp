// The closing step after every key of the main screen: the quit question, and
// leaving to the viewer or out of the program.
#include "menu/main_screen_layout.h"
#include "menu/menu.h"
#include "services/screen.h"
#include "services/system.h"

namespace menu {
namespace {

std::string upper_case(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

Step finish_menu_key(Menu& m) {
  if (m.pending_key == std::string(1, svc::key::esc)) {
    confirm_quit(m);
    // Back on the main screen as it was.
    if (m.leave_requested == 0) tell_main_screen(m);
  }
  m.pending_key.clear();
  if (m.leave_requested == 0) return Step::selection_wait;
  constexpr const char* codes[] = {"", "EST", "LET", "LIT"};
  const int country = static_cast<int>(m.selected_country);
  if (country >= 1 && country <= 3) m.state.country_code = codes[country];
  return Step::end_menu_program;
}

void confirm_quit(Menu& m) {
  svc::copy_page(0, 4);
  draw_box({quit_question_box.box, 0}, svc::Shape::filled_box);
  draw_box(quit_question_box, svc::Shape::box);
  draw_box({quit_answer_box.box, 0}, svc::Shape::filled_box);
  draw_box(quit_answer_box, svc::Shape::box);
  svc::locate(quit_answer_row, quit_answer_column);
  svc::print_text("N", svc::newline);
  m.quit_answer = "N";
  for (const QuestionLine& line : quit_question_lines) {
    svc::locate(line.row, line.column);
    svc::print_text(line.text, svc::newline);
  }
  tell_quit_question(m);

  // The whole key counts here: only plain j/J/n/N change the answer and only
  // Enter ends the question.
  const std::string enter(1, svc::key::enter);
  std::string k;
  do {
    k = svc::poll_key();
    const std::string answer = upper_case(k);
    if (answer == "J" || answer == "N") {
      m.quit_answer = answer;
      svc::locate(quit_answer_row, quit_answer_column);
      svc::print_text(answer, svc::newline);
      tell_quit_question(m);
    }
  } while (k != enter);

  svc::set_pages(0, 0);
  if (m.quit_answer == "J") m.leave_requested = 1;
  svc::copy_page(4, 0);
}

Step end_menu_program(Menu& m) {
  svc::close_all_files();
  if (m.viewer_requested == 1) {
    svc::clear_screen();
    handover::write_hand_over_state(m.state);
    svc::run_program(m.state.install_path + "PELIX.EXE");
  }
  return Step::end;
}

}  // namespace menu
