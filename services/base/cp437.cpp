// Code page 437 <-> UTF-8.
#include "services/base/cp437.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace svc {

namespace {

// The symbols the PC shows for the control bytes 0-31 (0 shows as a blank).
constexpr std::array<char32_t, 32> control_symbols = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
// Byte 127 lies outside the 32 entries of control_symbols, so to_unicode() and the reverse table
// each handle it separately.
constexpr char32_t house = U'\u2302';  // byte 127

// Indexed by byte - 0x80; the hex number at the end of a row is the byte of its first entry. Byte
// 0x84 is entry 4, U+00E4. The table serves both directions, so its entries have to stay distinct:
// bytes_by_unicode() uses emplace, which keeps the first byte for a repeated character and ignores
// the later one.
constexpr std::array<char32_t, 128> upper_half = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',  // 80
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',  // 88
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',  // 90
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',  // 98
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',  // A0
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',  // A8
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',  // B0
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',  // B8
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',  // C0
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',  // C8
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',  // D0
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',  // D8
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',  // E0
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',  // E8
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',  // F0
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'}; // F8

char32_t to_unicode(std::uint8_t byte, bool graphic_controls) {
  if (byte >= 0x80) return upper_half[byte - 0x80];
  if (graphic_controls) {
    if (byte < 0x20) return control_symbols[byte];
    if (byte == 0x7F) return house;
  }
  // What remains is ASCII, where byte and code point agree. Without graphic_controls the control
  // bytes come through here too, so a line feed stays a line feed.
  return byte;
}

// Picks the shortest UTF-8 form by range, then cuts the value into groups of six bits from the
// right. U+00E4 takes two bytes: 0xE4 >> 6 is 3, giving C3, and 0xE4 & 0x3F is 0x24, giving A4.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Unicode -> byte for everything above ASCII: the upper half, and the
// control symbols (so a text shown with graphic_controls converts back).
const std::unordered_map<char32_t, std::uint8_t>& bytes_by_unicode() {
  // Built on the first call and never deleted, so the reference stays valid until the process
  // ends, even while other static objects are being destroyed.
  static const auto* table = [] {
    auto* t = new std::unordered_map<char32_t, std::uint8_t>();
    for (int b = 0x80; b < 0x100; ++b) t->emplace(upper_half[static_cast<std::size_t>(b - 0x80)], static_cast<std::uint8_t>(b));
    // Starts at 1 because symbol 0 is the ordinary blank, which is ASCII and never looked up here.
    for (int b = 1; b < 0x20; ++b) t->emplace(control_symbols[static_cast<std::size_t>(b)], static_cast<std::uint8_t>(b));
    t->emplace(house, 0x7F);
    // This entry and the next work in one direction only: beta becomes 0xE1, but 0xE1 converts
    // back to the sharp s.
    t->emplace(U'\u03B2', 0xE1);  // beta, often written for the sharp s
    t->emplace(U'\u03BC', 0xE6);  // mu, the micro sign's twin
    return t;
  }();
  return *table;
}

// One code point from UTF-8 at text[i], advancing i; malformed bytes yield
// U+FFFD one byte at a time.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  // The caller guarantees i < text.size(); the lead byte is read without a check.
  auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // The count of continuation bytes, or -1 for a stray continuation byte and for C0 and C1, which
  // could only start an overlong form. F8 and above fall into the 2 branch, so the next line has
  // to reject them by value.
  int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return U'\uFFFD';
  // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
  // For C3 A4 that leaves 3, and the loop makes (3 << 6) | 0x24 = 0xE4.
  char32_t c = lead & (0x3F >> extra);
  std::size_t start = i;
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Going back to just behind the lead lets the following bytes be decoded afresh. C3 41 gives
      // U+FFFD and then a normal A, which would otherwise be at risk of being swallowed.
      i = start;
      return U'\uFFFD';
    }
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // Indexed by the number of continuation bytes: E0 80 80 decodes to 0, below 0x800, and is
  // refused. By now i is past the whole sequence, so such a form yields one U+FFFD in total.
  constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
  if (c < shortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return U'\uFFFD';  // overlong, surrogate
  return c;
}

}  // namespace

std::string cp437_to_utf8(std::string_view text, bool graphic_controls) {
  std::string out;
  // Only a starting estimate: line-drawing characters need three bytes each, and the string grows
  // if there are many.
  out.reserve(text.size() * 2);
  for (char c : text) append_utf8(out, to_unicode(static_cast<std::uint8_t>(c), graphic_controls));
  return out;
}

std::string utf8_to_cp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto& table = bytes_by_unicode();
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = next_code_point(text, i);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    auto found = table.find(c);
    // U+FFFD has no entry in the table, so malformed input ends up as '?' just like an unknown
    // character.
    out += found == table.end() ? '?' : static_cast<char>(found->second);
  }
  return out;
}

std::string cp437_lines_to_host(std::string_view bytes) {
  std::string lines;
  lines.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped. A lone CR, or one at the very end of the text,
    // is kept.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    lines += bytes[i];
  }
  // Relies on graphic_controls being off by default; with it on, each LF would turn into the
  // symbol U+25D9.
  return cp437_to_utf8(lines);
}

}  // namespace svc
