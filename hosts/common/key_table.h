// The PC's named keys, each with its name in the headless host's key
// scripts and in the browser's keyboard events: the one list of them that
// the scripts, the browser host and the page's key buttons go by. (The
// window host maps SDL's keys to the same PC keys in window_keys.cpp.)
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace svc::host {

struct NamedKey {
  std::string_view script_name;  // "Enter", "Esc", "PgDn"
  char code;                     // the character, or the scan code of an extended key (svc::key)
  bool extended;                 // poll_key gives NUL and the scan code
  // KeyboardEvent.key and .code of the key in the page; an empty key for a
  // key the page leaves to the browser (Tab moves the focus).
  std::string_view dom_key;
  std::string_view dom_code;

  // The key in the PC form poll_key returns.
  std::string pc_key() const { return extended ? std::string{'\0', code} : std::string(1, code); }
};

// Every named key, in the order the page's key buttons may show them.
std::span<const NamedKey> named_keys();

// The row of that script name, spelt exactly as in the list; null for any other.
const NamedKey* key_by_script_name(std::string_view name);
// The row of that KeyboardEvent.key value; null for any other (and for the
// keys the page leaves to the browser).
const NamedKey* key_by_dom_key(std::string_view dom_key);
// The row of a key in PC form; null for a key that has no name.
const NamedKey* key_by_pc_key(std::string_view pc_key);

}  // namespace svc::host
