// cp437_text --kind chapter|help|intro|questions SRC DST
//
// Converts one of the installation's texts from its UTF-8 source to code page
// 437 with CR LF line ends, and checks every line against the rules of its
// kind of file, so that a text the programs would stumble over fails the
// build. A failure prints "SRC:LINE: reason" and exits with 1; DST is then
// not written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/base/cp437.h"

namespace {

enum class Kind { chapter, help, intro, questions };

struct Failure {
  int line;
  std::string reason;
};

struct Item {
  std::string text;
  bool quoted = false;
};

constexpr std::size_t text_width = 30;  // chapter texts and help lines fill the text window
// The label row would hold 40 characters, but the printout keeps only the
// first 25 of a label, and a label cut there reads as nonsense on paper.
constexpr std::size_t label_width = 25;
constexpr std::size_t intro_title_width = 38;
constexpr std::size_t intro_line_width = 35;
constexpr int time_limit = 319;  // the ruler's last pixel
constexpr std::size_t most_lines = 3000;
// The game's questions: a year its ruler shows (x 10 = 1200 to x 310 =
// 1950), the event in words on one row of its frame, and enough of them for
// a round of six; its table holds 100.
constexpr int first_question_year = 1200;
constexpr int last_question_year = 1950;
constexpr std::size_t question_width = 38;
constexpr std::size_t fewest_questions = 6;
constexpr std::size_t most_questions = 100;
// The viewer adds its own Enter line after the first chapter, so a chapter
// file leaves room for it among the 3000 lines.
constexpr std::size_t most_chapter_records = most_lines - 1;

std::size_t utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The line in code page 437; a character without a place there is an error.
std::optional<std::string> to_cp437(std::string_view line, std::string& reason) {
  std::string result;
  for (std::size_t at = 0; at < line.size();) {
    const unsigned char lead = static_cast<unsigned char>(line[at]);
    const std::size_t length = utf8_sequence_length(lead);
    if (length == 0 || at + length > line.size()) {
      reason = "not valid UTF-8";
      return std::nullopt;
    }
    const std::string_view character = line.substr(at, length);
    if (lead < 0x20 || lead == 0x7F) {
      reason = "control character " + std::to_string(lead);
      return std::nullopt;
    }
    const std::string converted = svc::utf8_to_cp437(character);
    if (converted.size() != 1 || (converted == "?" && character != "?")) {
      reason = "character \"" + std::string(character) + "\" has no place in code page 437";
      return std::nullopt;
    }
    result += converted;
    at += length;
  }
  return result;
}

// The items of one line by the item rules of the programs' reader: commas
// separate, blanks before an item are skipped, a quoted item runs to the next
// quote (what follows up to the comma is passed over), an unquoted one loses
// its trailing blanks.
std::vector<Item> items_of(std::string_view line, std::string& reason) {
  std::vector<Item> items;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && line[at] == ' ') ++at;
    Item item;
    if (at < line.size() && line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) {
        reason = "quote not closed";
        return {};
      }
      item.text = std::string(line.substr(at + 1, close - at - 1));
      item.quoted = true;
      at = close + 1;
      while (at < line.size() && line[at] == ' ') ++at;
      if (at < line.size() && line[at] != ',') {
        reason = "characters after a closing quote";
        return {};
      }
    } else {
      const std::size_t comma = std::min(line.find(',', at), line.size());
      std::string_view text = line.substr(at, comma - at);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      item.text = std::string(text);
      at = comma;
    }
    items.push_back(std::move(item));
    if (at >= line.size()) return items;
    ++at;  // the comma
  }
}

std::optional<int> whole_number(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (at == text.size()) return std::nullopt;
  for (std::size_t i = at; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return std::stoi(text);
}

std::string width_reason(const char* what, std::size_t width, std::size_t wanted) {
  return std::string(what) + " is " + std::to_string(width) + " characters, not " + std::to_string(wanted);
}

std::string length_reason(const char* what, std::size_t length, std::size_t most) {
  return std::string(what) + " is " + std::to_string(length) + " characters, at most " + std::to_string(most);
}

// A text of the window fills its 30 columns; the last one stays blank, since
// the key bar begins right after it.
std::optional<std::string> window_text_fault(const char* what, const std::string& text) {
  if (text.size() != text_width) return width_reason(what, text.size(), text_width);
  if (text.back() != ' ')
    return std::string(what) + " has no blank in column 30 and would touch the key bar";
  return std::nullopt;
}

// One record a line: colour, time position, label, quoted 30-character text.
std::optional<std::string> check_chapter_line(const std::vector<Item>& items) {
  if (items.size() != 4) return "a record has 4 items, this line " + std::to_string(items.size());
  const auto colour = whole_number(items[0].text);
  if (!colour || *colour < 0 || *colour > 15) return "colour \"" + items[0].text + "\" is not a number 0..15";
  const auto time = whole_number(items[1].text);
  if (!time || *time < 0 || *time > time_limit)
    return "time position \"" + items[1].text + "\" is not a number 0.." + std::to_string(time_limit);
  if (items[2].text.size() > label_width)
    return length_reason("label", items[2].text.size(), label_width);
  if (!items[3].quoted) return "text is not quoted";
  return window_text_fault("text", items[3].text);
}

std::optional<std::string> check_help_line(const std::vector<Item>& items) {
  for (const Item& item : items) {
    if (!item.quoted) return "help line is not quoted";
    if (auto fault = window_text_fault("help line", item.text)) return fault;
  }
  return std::nullopt;
}

std::optional<std::string> check_intro_line(const std::vector<Item>& items, bool first_line) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (first_line && i == 0) {
      std::string title = items[0].text;
      const auto first = title.find_first_not_of(' ');
      const auto last = title.find_last_not_of(' ');
      title = first == std::string::npos ? "" : title.substr(first, last - first + 1);
      if (title.size() > intro_title_width)
        return length_reason("title", title.size(), intro_title_width);
      // The menu's title box grows in steps of four characters, centred on
      // the title: a length of 4n+1 leaves the last character outside it.
      if (title.size() % 4 == 1)
        return "title is " + std::to_string(title.size()) +
               " characters; a length of 4n+1 leaves its last character outside the menu's title box, "
               "make it one longer or shorter";
    } else if (items[i].text.size() > intro_line_width) {
      return length_reason("line", items[i].text.size(), intro_line_width);
    }
  }
  return std::nullopt;
}

// One question a line: the year and the quoted event.
std::optional<std::string> check_question_line(const std::vector<Item>& items) {
  if (items.size() != 2) return "a question has 2 items, this line " + std::to_string(items.size());
  const auto year = whole_number(items[0].text);
  if (!year || *year < first_question_year || *year > last_question_year)
    return "year \"" + items[0].text + "\" is not a number " + std::to_string(first_question_year) + ".." +
           std::to_string(last_question_year);
  if (!items[1].quoted) return "question is not quoted";
  if (items[1].text.find_first_not_of(' ') == std::string::npos) return "question is empty";
  if (items[1].text.size() > question_width) return length_reason("question", items[1].text.size(), question_width);
  return std::nullopt;
}

// The converted file, or the first line that breaks a rule.
std::variant<std::string, Failure> convert(const std::string& source, Kind kind) {
  if (source.empty()) return Failure{1, "no item at all"};
  // Every line end begins a line, so a line end after the last line shows
  // up as a blank line.
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    std::size_t end = source.find('\n', at);
    const bool last = end == std::string::npos;
    if (last) end = source.size();
    std::string line = source.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (last) break;
    at = end + 1;
  }

  std::string output;
  std::size_t item_count = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int line_number = static_cast<int>(n + 1);
    std::string reason;
    const auto converted = to_cp437(lines[n], reason);
    if (!converted) return Failure{line_number, reason};
    if (converted->empty()) {
      // An empty line is an empty item to the reader: after the last record it
      // makes the viewer read past the end; inside, it shifts every record.
      if (kind == Kind::intro && n + 1 < lines.size()) {
        output += "\r\n";
        ++item_count;
        continue;
      }
      return Failure{line_number, n + 1 == lines.size() ? "blank line after the last item" : "blank line"};
    }
    const auto items = items_of(*converted, reason);
    if (items.empty()) return Failure{line_number, reason};
    std::optional<std::string> broken;
    switch (kind) {
      case Kind::chapter:
        broken = check_chapter_line(items);
        break;
      case Kind::help:
        broken = check_help_line(items);
        break;
      case Kind::intro:
        broken = check_intro_line(items, n == 0);
        break;
      case Kind::questions:
        broken = check_question_line(items);
        break;
    }
    if (broken) return Failure{line_number, *broken};
    item_count += items.size();
    if (kind == Kind::chapter && item_count > 4 * most_chapter_records)
      return Failure{line_number, "more than " + std::to_string(most_chapter_records) +
                                      " records, no room for the viewer's Enter line"};
    if (kind == Kind::questions && item_count > 2 * most_questions)
      return Failure{line_number, "more than " + std::to_string(most_questions) + " questions"};
    if (kind != Kind::chapter && item_count > most_lines)
      return Failure{line_number, "more than " + std::to_string(most_lines) + " lines"};
    output += *converted + "\r\n";
  }
  if (kind == Kind::questions && item_count < 2 * fewest_questions)
    return Failure{static_cast<int>(lines.size()), std::to_string(item_count / 2) + " questions, a round asks " +
                                                       std::to_string(fewest_questions)};
  return output;
}

int usage() {
  std::cerr << "usage: cp437_text --kind chapter|help|intro|questions SRC DST\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::string_view(argv[1]) != "--kind") return usage();
  const std::string_view kind_name = argv[2];
  Kind kind;
  if (kind_name == "chapter") {
    kind = Kind::chapter;
  } else if (kind_name == "help") {
    kind = Kind::help;
  } else if (kind_name == "intro") {
    kind = Kind::intro;
  } else if (kind_name == "questions") {
    kind = Kind::questions;
  } else {
    return usage();
  }
  const char* source_name = argv[3];
  const char* destination_name = argv[4];
  std::ifstream in(source_name, std::ios::binary);
  if (!in) {
    std::cerr << source_name << ": cannot be read\n";
    return 1;
  }
  std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The source's final line end closes its last line; it is no blank line.
  if (!source.empty() && source.back() == '\n') source.pop_back();
  if (!source.empty() && source.back() == '\r') source.pop_back();
  const auto result = convert(source, kind);
  if (const auto* failure = std::get_if<Failure>(&result)) {
    std::cerr << source_name << ":" << failure->line << ": " << failure->reason << "\n";
    return 1;
  }
  // The installation folder in the build tree may not exist yet.
  const std::filesystem::path folder = std::filesystem::path(destination_name).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  std::ofstream out(destination_name, std::ios::binary | std::ios::trunc);
  out << std::get<std::string>(result);
  out.close();
  if (!out) {
    std::cerr << destination_name << ": cannot be written\n";
    std::remove(destination_name);
    return 1;
  }
  return 0;
}
