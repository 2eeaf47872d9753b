// Loading the questions of the country (ESTSPIEL.TXT, ...) and, for each,
// the label chapter 1 gives its event. A file that would make a round
// impossible or wrong stops the game before it begins, naming the file, the
// line and what is wrong; nothing is counted then.
#include <algorithm>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/ruler.h"
#include "game/screen_layout.h"
#include "services/system.h"

namespace tombel {
namespace {

// Ten characters, "..." and the guillemets leave room in the frame's 38 for the words after them.
constexpr std::size_t longest_shown_item = 10;
constexpr const char* file_missing = "Die Datei fehlt.";
constexpr const char* file_unreadable = "Die Datei l\x84sst sich nicht lesen.";

// What a fault names of a text from the file: its beginning, in guillemets.
std::string quoted(const std::string& text) {
  std::string shown = text.substr(0, longest_shown_item);
  if (text.size() > longest_shown_item) shown += "...";
  return "\xaf" + shown + "\xae";
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A whole number of up to six digits, with a minus sign or without.
std::optional<int> whole_number(const std::string& text) {
  const std::size_t digits_from = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t digits = text.size() - digits_from;
  if (digits == 0 || digits > 6) return std::nullopt;
  if (!std::all_of(text.begin() + static_cast<long>(digits_from), text.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(text);
}

// The first number of a label: the year its event begins ("1208-1227 Eroberung": 1208).
std::optional<int> first_year(const std::string& label) {
  const auto from = label.find_first_of("0123456789");
  if (from == std::string::npos) return std::nullopt;
  const auto to = label.find_first_not_of("0123456789", from);
  return whole_number(label.substr(from, std::min<std::size_t>(to, from + 6) - from));
}

bool opened(const std::string& path) {
  try {
    svc::open_file(path, svc::FileMode::input, 1);
    return true;
  } catch (const svc::FatalError&) {
    return false;
  }
}

class Reading {
 public:
  Reading(Game& g, std::string file) : g_(g), file_(std::move(file)) {}

  bool failed() const { return failed_; }

  void fail(int line, std::string reason) {
    g_.bad_file = {file_, line, std::move(reason)};
    failed_ = true;
  }

 private:
  Game& g_;
  std::string file_;
  bool failed_ = false;
};

// Year, question; checked as it is read.
void read_questions(Game& g, Reading& reading) {
  g.question_count = 0;
  while (!reading.failed() && !svc::at_end(1)) {
    std::string year_item, question_item;
    svc::read_item(1, year_item);
    const int year_line = svc::item_line(1);
    if (svc::at_end(1)) return reading.fail(year_line, "Nach der Jahreszahl fehlt die Frage.");
    svc::read_item(1, question_item);
    const int question_line = svc::item_line(1);
    const std::optional<int> year = whole_number(trimmed(year_item));
    const std::string question = trimmed(question_item);
    if (!year) return reading.fail(year_line, quoted(trimmed(year_item)) + " ist keine Jahreszahl.");
    if (*year < ruler_first_year)
      return reading.fail(
          year_line, "Das Jahr " + std::to_string(*year) + " liegt vor " + year_text(year_at(ruler_first_x)) + ".");
    if (*year > year_at(ruler_last_x))
      return reading.fail(
          year_line, "Das Jahr " + std::to_string(*year) + " liegt nach " + year_text(year_at(ruler_last_x)) + ".");
    if (question.empty()) return reading.fail(question_line, "Die Frage ist leer.");
    if (question.size() > static_cast<std::size_t>(question_width))
      return reading.fail(question_line, "Frage mit " + std::to_string(question.size()) + " Zeichen; erlaubt sind " +
                                             std::to_string(question_width) + ".");
    if (g.question_count == most_questions)
      return reading.fail(year_line, "Mehr als " + std::to_string(most_questions) + " Fragen.");
    g.questions[static_cast<std::size_t>(g.question_count++)] = {*year, question, ""};
  }
  if (reading.failed()) return;
  if (g.question_count == 0) return reading.fail(0, "Die Datei enth\x84lt keine Frage.");
  if (g.question_count < questions_per_round)
    return reading.fail(0, "Nur " + std::to_string(g.question_count) + " Fragen; eine Runde braucht " +
                               std::to_string(questions_per_round) + ".");
}

// Records of colour, time position, label and text: each question takes the
// first label that begins with its year.
void read_labels(Game& g) {
  while (!svc::at_end(1)) {
    std::string item;
    for (int field = 0; field < 4 && !svc::at_end(1); ++field) {
      svc::read_item(1, item);
      if (field != 2) continue;
      const std::optional<int> year = first_year(item);
      if (!year) continue;
      for (int i = 0; i < g.question_count; ++i) {
        Question& q = g.questions[static_cast<std::size_t>(i)];
        if (q.year == *year && q.label.empty()) q.label = item;
      }
    }
  }
}

// One file through file 1: false (with the fault) when it is missing or
// cannot be read, or when `read` found something wrong in it.
template <class Read>
bool read_file(Game& g, const std::string& name, Read read) {
  Reading reading(g, name);
  if (!opened(g.state.install_path + name)) {
    reading.fail(0, file_missing);
    return false;
  }
  try {
    read(reading);
  } catch (const svc::FatalError&) {
    reading.fail(0, file_unreadable);
  }
  svc::close_file(1);
  return !reading.failed();
}

}  // namespace

Step load_questions(Game& g) {
  if (g.country == 0) {
    g.bad_file = {"COMMON.TMP", 1, "Unbekanntes Land " + quoted(g.state.country_code) + "."};
    return Step::show_bad_file;
  }
  const std::string& code = g.state.country_code;
  if (!read_file(g, code + "SPIEL.TXT", [&](Reading& reading) { read_questions(g, reading); }))
    return Step::show_bad_file;
  if (!read_file(g, code + "1.TXT", [&](Reading&) { read_labels(g); })) return Step::show_bad_file;
  return Step::start_round;
}

}  // namespace tombel
