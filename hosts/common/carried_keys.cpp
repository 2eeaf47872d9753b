/*
 * Carries the keys still waiting in the keyboard queue over to the next program as the text of an
 * environment variable. typed_keys_entry encodes the queue, and restore_typed_keys decodes it and
 * pushes the keys back in the order they were typed. Hexadecimal is needed because an extended key
 * contains a NUL, which an environment value cannot hold.
 */
#include "hosts/common/carried_keys.h"

#include <cstdlib>

#include "services/system/keyboard.h"

namespace svc::host {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string encode_keys(const std::vector<std::string>& keys) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (const auto& key : keys) {
    if (!text.empty()) text += ',';
    // Unsigned, so that bytes from 0x80 up do not give a negative index below. The keys "a" and
    // NUL with 0x48 become "61,0048".
    for (unsigned char byte : key) {
      text += digits[byte >> 4];
      text += digits[byte & 15];
    }
  }
  return text;
}

std::vector<std::string> decode_keys(std::string_view text) {
  std::vector<std::string> keys;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view group = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    std::string key;
    for (std::size_t i = 0; i + 1 < group.size(); i += 2) {
      const int high = hex_digit(group[i]), low = hex_digit(group[i + 1]);
      // The key being built is dropped along with everything after it.
      if (high < 0 || low < 0) return keys;  // a damaged entry: keep what was sound
      key += static_cast<char>(high * 16 + low);
    }
    if (!key.empty()) keys.push_back(key);
  }
  return keys;
}

std::pair<std::string, std::string> typed_keys_entry() {
  return {typed_keys_variable, encode_keys(keyboard::pending())};
}

void restore_typed_keys() {
  const char* text = std::getenv(typed_keys_variable);
  if (!text) return;
  for (auto& key : decode_keys(text)) keyboard::push(std::move(key));
}

}  // namespace svc::host
