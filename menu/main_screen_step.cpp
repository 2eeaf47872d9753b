// What the main screen and the quit question over it tell the host: the
// keys they take, where the flags, the fact sheet, the map and the quit box
// stand, and what a reader hears of them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "formats/marked_line.h"
#include "formats/reader_text.h"
#include "menu/main_screen_layout.h"
#include "menu/menu.h"
#include "services/system.h"

namespace menu {
namespace {

const CountryNames& names_of(int country) { return country_names.at(static_cast<std::size_t>(country - 1)); }

svc::StepBox flag_frame_box(const Menu& m, int country) {
  const auto n = static_cast<std::size_t>(country);
  return {flag_frame_left, static_cast<int>(std::lround(m.flag_frame_top.at(n) - 1)), flag_frame_right,
          static_cast<int>(std::lround(m.flag_frame_bottom.at(n) + 1))};
}

// "Fläche     :" is read "Fläche:".
std::string label_text(std::string_view label) {
  std::string text = formats::reader_text(label.substr(0, label.find(':')));
  return text + ':';
}

// The fact sheet as a reader takes it: the country's name, then a line for
// each label with its value, a row without a label going on with the one above.
std::vector<svc::StepText> fact_sheet_texts(const Menu& m, int country) {
  std::vector<svc::StepText> texts = {{"fact_sheet", std::string(names_of(country).name)}};
  const auto& rows = m.fact_sheet_rows.at(static_cast<std::size_t>(country));
  for (int row = fact_labels.front().row; row <= fact_sheet_last_row; ++row) {
    const std::string value = formats::marked_line_text(rows.at(static_cast<std::size_t>(row)));
    const FactLabel* label = nullptr;
    for (const FactLabel& l : fact_labels)
      if (l.row == row) label = &l;
    if (label) texts.push_back({"fact_sheet", label_text(label->text)});
    formats::append_line(texts.back().text, value);
  }
  return texts;
}

std::string quit_question_text() {
  std::string text;
  for (const QuestionLine& line : quit_question_lines) formats::append_line(text, line.text);
  return text;
}

svc::StepBox on_screen(svc::StepBox box) {
  return {box.x1, box.y1, std::min(box.x2, svc::whole_screen.x2), std::min(box.y2, svc::whole_screen.y2)};
}

}  // namespace

void tell_main_screen(const Menu& m) {
  const int selected = static_cast<int>(m.selected_country);
  svc::StepView step{.name = "main_screen",
                     .keys = {{"Up", "Land"}, {"Down", "Land"}, {"Enter", "Lesen"}, {"D", "Vorf\x81hrung"},
                              {"Esc", "Beenden"}}};
  for (int country = 1; country <= 3; ++country) {
    std::string text = "Flagge " + std::string(names_of(country).genitive);
    if (country == selected) text += ", ausgew\x84hlt";
    step.regions.push_back({.name = "flag_" + std::to_string(country),
                            .box = flag_frame_box(m, country),
                            .text = text,
                            .keys = keys_to_item(selected, country)});
  }
  const std::string genitive(names_of(selected).genitive);
  step.regions.push_back({.name = "fact_sheet",
                          .box = svc::text_cells(fact_sheet_first_row, fact_label_column, fact_sheet_last_row,
                                                 fact_sheet_last_column),
                          .text = "Steckbrief " + genitive,
                          .keys = "Enter"});
  step.regions.push_back({.name = "map", .box = on_screen(outline_map_clearing), .text = "Umriss " + genitive});
  step.texts = fact_sheet_texts(m, selected);
  svc::tell_step(step);
}

void tell_quit_question(const Menu& m) {
  const std::string question = quit_question_text();
  const std::string answer = "Antwort: " + m.quit_answer;
  svc::tell_step({.name = "quit_question",
                  .question = true,
                  .keys = {{"J Enter", "Ja"}, {"N Enter", "Nein"}},
                  .regions = {{.name = "answer_box", .box = quit_answer_box.box, .text = answer},
                              {.name = "quit_box", .box = quit_question_box.box, .text = question}},
                  .texts = {{"question", question}, {"answer", answer}}});
}

}  // namespace menu
