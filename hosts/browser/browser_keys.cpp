/*
 * Translates between the page's key values, script key names and the PC form of a key. Single
 * characters go through code page 437, the others through the shared key table. A name from a page
 * button first becomes a key value and then takes the same path as a typed key.
 */
#include "hosts/browser/browser_keys.h"

#include "hosts/common/key_table.h"
#include "services/base/cp437.h"

namespace svc::host {
namespace {

// A key value of exactly one character (one UTF-8 sequence).
bool is_one_character(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  // The lead byte gives the length: "ä" starts with 0xC3, so its 2 bytes match, while "Enter"
  // starts below 0x80 and fails with 5 against 1. A stray continuation byte gives 0, which matches
  // no key.
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return length == key.size();
}

}  // namespace

std::optional<std::string> page_key_of_script_name(std::string_view name) {
  if (const NamedKey* key = key_by_script_name(name)) {
    if (key->dom_key.empty()) return std::nullopt;
    return std::string(key->dom_key);
  }
  if (is_one_character(name)) return std::string(name);
  return std::nullopt;
}

std::string page_key_script_names() {
  std::string names;
  for (const NamedKey& key : named_keys())
    if (!key.dom_key.empty()) (names += key.script_name) += '\n';
  return names;
}

std::optional<std::string> key_of_page_event(const PageKeyEvent& event) {
  // AltGr arrives as Ctrl and Alt together, with the character it gives.
  const bool alt_graph = event.ctrl && event.alt && !event.meta;
  if (is_one_character(event.key)) {
    if ((event.ctrl || event.alt || event.meta) && !alt_graph) return std::nullopt;
    const std::string character = utf8_to_cp437(event.key);
    const auto byte = static_cast<unsigned char>(character[0]);
    if (character.size() != 1 || byte < 32 || byte == 127) return std::nullopt;
    return character;
  }
  // Named keys have no AltGr exception: with a modifier held they stay with the browser.
  if (event.ctrl || event.alt || event.meta) return std::nullopt;
  if (const NamedKey* key = key_by_dom_key(event.key)) return key->pc_key();
  return std::nullopt;
}

}  // namespace svc::host
