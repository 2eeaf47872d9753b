// Numbers in text files: the form write_line writes and read_item reads back.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/system.h"
#include "services/system/files_internal.h"

namespace svc {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits and decimal exponent of the shortest decimal (at most `limit`
// significant digits) that reads back as the same single-precision value:
// value = d1.d2d3... x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal shortest_decimal(float magnitude, int limit) {
  char text[32];
  for (int precision = 1;; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(magnitude));
    if (precision == limit || std::strtof(text, nullptr) == magnitude) break;
  }
  Decimal decimal;
  const char* c = text;
  for (; *c != 'e'; ++c)
    if (is_digit(*c)) decimal.digits += *c;
  decimal.exponent = std::atoi(c + 1);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

// "d.ddE+XX" or "d.ddE-XX": the exponent with a sign and at least two digits.
std::string exponent_form(const Decimal& d) {
  std::string body = d.digits.substr(0, 1);
  if (d.digits.size() > 1) body += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return body + exponent;
}

}  // namespace

// A whole number with all its digits up to 2^24 (" 12345678 ", " 16777216 "):
// single precision holds each exactly, and seven digits would change it;
// beyond, the exponent form that reads back the same where it is the shorter
// (" 1E+20 ", " 3.4E+38 ", but " 16777218 "). Fractions
// in fixed notation while they need at most 7 digit places (" 1234.5 ",
// " .0001 "; no zero before the point), else the exponent form (" 1E-08 ",
// " 1.234567E-05 ").
std::string number_text(double value) {
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) fail(message::illegal_call);
  if (single == 0) return " 0 ";
  const char* sign = single < 0 ? "-" : " ";
  if (std::trunc(single) == single) {
    constexpr float every_whole_number_exact = 16777216.0F;  // 2^24
    // Exact: every whole float is a double whose digits printf writes in full.
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(static_cast<double>(single)));
    if (std::fabs(single) <= every_whole_number_exact) return sign + std::string(digits) + " ";
    // Beyond, whole numbers lie apart: as few digits as tell this one from
    // its neighbours (nine always do) with an exponent, where that is shorter.
    const std::string scientific = exponent_form(shortest_decimal(std::fabs(single), 9));
    return sign + (scientific.size() < std::strlen(digits) ? scientific : std::string(digits)) + " ";
  }

  // Every float from 2^23 on is whole, so a fraction has at most 7 digits
  // before its point and the exponent form is only ever for small ones.
  const Decimal d = shortest_decimal(std::fabs(single), 7);
  const int count = static_cast<int>(d.digits.size());
  std::string body;
  if (d.exponent >= 0) {
    // Rounded to 7 digits, a fraction may have no digit after the point left.
    const int whole = d.exponent + 1;
    if (count <= whole) {
      body = d.digits + std::string(static_cast<std::size_t>(whole - count), '0');
    } else {
      body = d.digits.substr(0, static_cast<std::size_t>(whole)) + "." + d.digits.substr(static_cast<std::size_t>(whole));
    }
  } else if (-d.exponent - 1 + count <= 7) {
    body = "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  } else {
    body = exponent_form(d);
  }
  return sign + body + " ";
}

namespace files {

// Accepts an optional sign, digits with an optional point (at least one
// digit) and an optional exponent (E or D); blanks around it; empty is 0.
std::optional<double> parse_number(std::string_view item) {
  while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  if (item.empty()) return 0.0;

  std::string normal;
  std::size_t i = 0;
  if (item[i] == '+' || item[i] == '-') normal += item[i++];
  bool mantissa_digit = false;
  while (i < item.size() && is_digit(item[i])) normal += item[i++], mantissa_digit = true;
  if (i < item.size() && item[i] == '.') {
    normal += item[i++];
    while (i < item.size() && is_digit(item[i])) normal += item[i++], mantissa_digit = true;
  }
  if (!mantissa_digit) return std::nullopt;
  if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
    normal += 'e';
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) normal += item[i++];
    bool exponent_digit = false;
    while (i < item.size() && is_digit(item[i])) normal += item[i++], exponent_digit = true;
    if (!exponent_digit) return std::nullopt;
  }
  if (i != item.size()) return std::nullopt;

  // Overflow gives HUGE_VAL, which the callers refuse as out of range.
  return std::strtod(normal.c_str(), nullptr);
}

std::optional<float> single_precision(double value) {
  constexpr double rounds_to_infinity = 0x1.ffffffp+127;
  if (!(std::fabs(value) < rounds_to_infinity)) return std::nullopt;
  return static_cast<float>(std::clamp(value, -double{FLT_MAX}, double{FLT_MAX}));
}

}  // namespace files
}  // namespace svc
