#include "formats/marked_line.h"

#include "services/screen.h"

namespace formats {
namespace {

// The number at the start of the digits of a code: leading blanks skipped,
// reading stops at the first character that cannot continue it, none gives 0.
// A decimal point continues a number, so ".5" is 0.5, which set_text_colour
// rounds like any real colour (to 0, black).
double code_value(std::string_view digits) {
  std::size_t i = 0;
  while (i < digits.size() && digits[i] == ' ') ++i;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) {
    negative = digits[i] == '-';
    ++i;
  }
  auto is_digit = [&](std::size_t at) { return at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; };
  double value = 0;
  for (; is_digit(i); ++i) value = value * 10 + (digits[i] - '0');
  if (i < digits.size() && digits[i] == '.') {
    double place = 0.1;
    for (++i; is_digit(i); ++i, place /= 10) value += (digits[i] - '0') * place;
  }
  return negative ? -value : value;
}

// Characters past the end of the text count as empty.
std::string_view part(std::string_view s, std::size_t at, std::size_t count) {
  if (at >= s.size()) return {};
  return s.substr(at, count);
}

// Goes through s: each character as it is printed (put), each colour code
// as the colour it sets (colour).
template <class Put, class Colour>
void walk_marked_line(std::string_view s, Put put, Colour colour) {
  const std::size_t length = s.size();
  std::size_t p = 0;
  while (p < length) {
    if (s[p] != '\'') {
      put(s.substr(p, 1));
      ++p;
      continue;
    }
    // The form is decided by the character two places after the quote.
    std::string_view digits;
    if (part(s, p + 2, 1) == "'") {
      digits = part(s, p + 1, 1);
      p += 3;
    } else {
      digits = part(s, p + 1, 2);
      p += 4;
    }
    const double value = code_value(digits);
    colour(value == 0 ? 15 : value);
  }
}

}  // namespace

void print_marked_line(std::string_view s) {
  // One character at a time: a longer piece that did not fit the row would
  // start on the next row instead of wrapping where the row ends.
  walk_marked_line(
      s, [](std::string_view c) { svc::print_text(c, svc::no_newline); },
      [](double colour) { svc::set_text_colour(colour); });
  svc::set_text_colour(15);
  svc::print_text("", svc::newline);
}

std::string marked_line_text(std::string_view s) {
  std::string text;
  walk_marked_line(s, [&](std::string_view c) { text += c; }, [](double) {});
  return text;
}

}  // namespace formats
