// DOS name rules: case folding, wildcards and device names.
#include <array>
#include <cstdint>

#include "services/base/cp437.h"
#include "services/system/files_internal.h"

namespace svc::files {
namespace {

// Upper case of one code page 437 byte: a-z and the umlauts with a capital.
unsigned char fold(unsigned char c) {
  // Bytes without a pair here come back unchanged, and capitals map to themselves, so folding
  // twice gives the same result as folding once.
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    case 0x86: return 0x8F;  // å
    case 0x82: return 0x90;  // é
    case 0x91: return 0x92;  // æ
    case 0xA4: return 0xA5;  // ñ
    case 0x87: return 0x80;  // ç
    default: return c;
  }
}

bool same_char(char a, char b) {
  return fold(static_cast<unsigned char>(a)) == fold(static_cast<unsigned char>(b));
}

// "*" any run, "?" one character; iterative with one backtrack point.
bool glob(std::string_view pattern, std::string_view name) {
  // p and n are the next unmatched positions; star is the last "*" met and resume the place in the
  // name where its run currently ends.
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    // A "*" in the pattern is kept out of this branch, or a name holding a real "*" would use it
    // up as an ordinary character.
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same_char(pattern[p], name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The run starts out empty. A later "*" replaces this point, as lengthening an earlier run
      // could not help any more.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // The run takes one more character and the rest is tried again: for "*AB" on "AAB" the B
      // fails at the second A, resume goes from 0 to 1, and "AB" then matches.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over is a failure: "A?" does not match "A".
  return p == pattern.size();
}

}  // namespace

bool same_dos_name(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so names of different lengths can't be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same_char(a[i], b[i])) return false;
  return true;
}

std::string dos_capitals(std::string_view name) {
  std::string capitals(name);
  for (char& c : capitals) c = static_cast<char>(fold(static_cast<unsigned char>(c)));
  return capitals;
}

bool matches_dos_pattern(std::string_view pattern, std::string_view name) {
  // glob alone would insist on a dot and miss a name such as "README".
  if (pattern == "*.*") return true;
  if (glob(pattern, name)) return true;
  // "CHECK.*" also stands for "CHECK" without an extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

std::string_view last_component(std::string_view dos_name) {
  // A name that ends in a separator or colon gives an empty component.
  const auto cut = dos_name.find_last_of("\\/:");
  return cut == std::string_view::npos ? dos_name : dos_name.substr(cut + 1);
}

std::string_view without_exe(std::string_view name) {
  if (name.size() > 4 && same_dos_name(name.substr(name.size() - 4), ".EXE")) name.remove_suffix(4);
  return name;
}

std::string dos_name_of(const std::filesystem::path& host_name) { return utf8_to_cp437(host_name.string()); }

std::optional<std::string> device_name(std::string_view path) {
  // Just one colon goes: "LPT1::" is no device.
  if (!path.empty() && path.back() == ':') path.remove_suffix(1);
  static constexpr std::array<std::string_view, 9> devices = {"LPT1", "LPT2", "LPT3", "LPT4", "COM1",
                                                              "COM2", "COM3", "COM4", "PRN"};
  // The whole name must match, so "LPT1.TXT" or a name with a folder is no device; the result is
  // the table's spelling, so "lpt1:" gives "LPT1".
  for (std::string_view device : devices)
    if (same_dos_name(path, device)) return std::string(device);
  return std::nullopt;
}

}  // namespace svc::files
