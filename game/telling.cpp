/*
 * Describes the game's waiting screens to the host, each as a step with a name, the keys it takes,
 * the regions on it and its texts. ask_question calls tell_question once the screen is drawn, and
 * move_pointer calls it again after each move, so the description keeps up with the pointer. The
 * helpers build their sentences from the game's state, partly with functions whose words also go
 * on the screen. Nothing here changes that state, so whatever a text reads must be set before the
 * call.
 */
#include "game/telling.h"

#include <string>

#include "game/game_screen.h"
#include "game/ruler.h"
#include "game/screen_layout.h"
#include "game/texts.h"
#include "services/system.h"

namespace tombel {
namespace {

svc::StepBox box_of(const Box& box) { return {box.x1, box.y1, box.x2, box.y2}; }

// Shared by the question and the answer: "Zeitreise: Lettland. Frage 3 von 6: Wann war das?" and
// then the event. It goes through current_question, so asked must be at least 1.
std::string question_text(const Game& g) {
  return title_text(g) + ". Frage " + std::to_string(g.asked) + " von " + std::to_string(questions_per_round) +
         ": Wann war das? " + current_question(g).text;
}

std::string pointer_text(const Game& g) { return "Zeiger auf " + year_text(year_at(g.pointer_x)); }

// Takes the year from pointer_x and the verdict from answer_right, so both must be settled before
// tell_answer is called.
std::string result_text(const Game& g) {
  const Question& q = current_question(g);
  return verdict_word(g.answer_right) + " " + distance_text(year_at(g.pointer_x), q.year) + " Gesucht war " +
         year_text(q.year) + ": " + event_label(q) + ".";
}

// A screen that any tap takes on, as Enter does.
svc::StepRegion go_on_region(const std::string& text) {
  return {.name = "screen", .box = svc::whole_screen, .text = text, .keys = "Enter", .scale = {}};
}

}  // namespace

void tell_question(const Game& g) {
  // The scale repeats what wait_on_pointer does with the keys: Left and Right move by 1 pixel,
  // Down and Up by century_pixels. A change there has to be made here too. With the pointer at x
  // 170 the text is "Zeitleiste von 1200 bis 1950, Zeiger auf 1600".
  svc::StepRegion ruler_region_told{.name = "time_ruler",
                                    .box = box_of(ruler_region),
                                    .text = "Zeitleiste von " + year_text(year_at(ruler_first_x)) + " bis " +
                                            year_text(year_at(ruler_last_x)) + ", " + pointer_text(g),
                                    .keys = "",
                                    .scale = {.axis = 'x',
                                              .unit = 1,
                                              .at = g.pointer_x,
                                              .less = "Left",
                                              .more = "Right",
                                              .far_unit = century_pixels,
                                              .far_less = "Down",
                                              .far_more = "Up"}};
  svc::tell_step({.name = "question",
                  .keys = {{"Left", "Zeit"},
                           {"Right", "Zeit"},
                           {"Up", "100 Jahre"},
                           {"Down", "100 Jahre"},
                           {"Enter", "Setzen"},
                           {"Esc",
                            "Zur\x81"
                            "ck"}},
                  .regions = {ruler_region_told},
                  .texts = {{"question", question_text(g)}, {"pointer", pointer_text(g)}}});
}

void tell_answer(const Game& g) {
  // Built once, so the region and the text say the same.
  const std::string result = result_text(g);
  svc::tell_step({.name = "answer",
                  .keys = {{"Enter", "Weiter"},
                           {"Esc",
                            "Zur\x81"
                            "ck"}},
                  .regions = {go_on_region(result)},
                  .texts = {{"question", question_text(g)}, {"result", result}}});
}

// wait_on_next_chapter goes on with any key; Enter is the one named here.
void tell_round_won(const Game& g) {
  const std::string result = score_text(g) + ". Geschafft! " + chapter_news(g);
  svc::tell_step({.name = "round_won",
                  .keys = {{"Enter", "Weiter"}},
                  .regions = {go_on_region(result)},
                  .texts = {{"result", result}}});
}

// The answer has to be one of two keys, so there is no go_on_region here, which would stand for
// Enter.
void tell_again(const Game& g) {
  svc::tell_step({.name = "play_again",
                  .question = true,
                  .keys = {{"J", "Ja"}, {"N", "Nein"}},
                  .regions = {},
                  .texts = {{"result", score_text(g) + "."}, {"question", again_question}}});
}

void tell_bad_file(const Game& g) {
  // The same parts in the same order as show_bad_file prints them, joined by spaces; a change to
  // one needs the other changed too.
  const std::string text =
      std::string(cannot_begin) + " " + bad_file_place(g.bad_file) + " " + g.bad_file.reason + " " + progress_kept;
  svc::tell_step({.name = "bad_file",
                  .keys = {{"Enter", "Zum Men\x81"},
                           {"Esc",
                            "Zur\x81"
                            "ck"}},
                  .regions = {go_on_region(text)},
                  .texts = {{"fault", text}}});
}

}  // namespace tombel
