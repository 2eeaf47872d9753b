#include "formats/reader_text.h"

namespace formats {

std::string reader_text(std::string_view printed) {
  std::string text;
  bool blank = false;
  for (const char c : printed) {
    if (c == ' ') {
      blank = !text.empty();
      continue;
    }
    if (blank) text += ' ';
    blank = false;
    text += c;
  }
  return text;
}

void append_line(std::string& text, std::string_view printed) {
  const std::string line = reader_text(printed);
  if (line.empty()) return;
  // A hyphen after a letter breaks a word; one after a blank ("- ") is a dash.
  const bool broken = text.size() >= 2 && text.back() == '-' && text[text.size() - 2] != ' ';
  if (broken) {
    text.pop_back();
  } else if (!text.empty()) {
    text += ' ';
  }
  text += line;
}

}  // namespace formats
