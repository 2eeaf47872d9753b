/*
 * Looks up the PC's named keys in one constant table, by script name, by browser key or by the
 * form poll_key returns. The lookups differ in the comparison they hand to find_key, which walks
 * the rows in order and gives the first match. The pointers and the span lead into the table
 * itself, so they stay valid for the whole run and the caller frees nothing.
 */
#include "hosts/common/key_table.h"

#include <array>

#include "services/system.h"

namespace svc::host {
namespace {

// Plain characters are named by themselves, except the blank, which a line
// of blank-separated words cannot show.
constexpr std::array<NamedKey, 25> table = {{
    {"Enter", '\r', false, "Enter", "Enter"},
    {"Esc", '\x1b', false, "Escape", "Escape"},
    {"Space", ' ', false, " ", "Space"},
    {"Backspace", '\b', false, "Backspace", "Backspace"},
    {"Tab", '\t', false, "", "Tab"},
    {"Up", key::up, true, "ArrowUp", "ArrowUp"},
    {"Down", key::down, true, "ArrowDown", "ArrowDown"},
    {"Left", key::left, true, "ArrowLeft", "ArrowLeft"},
    {"Right", key::right, true, "ArrowRight", "ArrowRight"},
    {"F1", key::f1, true, "F1", "F1"},
    {"F2", key::f2, true, "F2", "F2"},
    {"F3", key::f3, true, "F3", "F3"},
    {"F4", key::f4, true, "F4", "F4"},
    {"F5", key::f5, true, "F5", "F5"},
    {"F6", key::f6, true, "F6", "F6"},
    {"F7", key::f7, true, "F7", "F7"},
    {"F8", key::f8, true, "F8", "F8"},
    {"F9", key::f9, true, "F9", "F9"},
    {"F10", key::f10, true, "F10", "F10"},
    {"Home", key::home, true, "Home", "Home"},
    {"End", key::end, true, "End", "End"},
    {"PgUp", key::page_up, true, "PageUp", "PageUp"},
    {"PgDn", key::page_down, true, "PageDown", "PageDown"},
    {"Ins", key::insert, true, "Insert", "Insert"},
    {"Del", key::del, true, "Delete", "Delete"},
}};

template <class Matches>
const NamedKey* find_key(Matches&& matches) {
  // By reference, since the address of the row itself is returned; that of a copy would dangle.
  for (const NamedKey& key : table)
    if (matches(key)) return &key;
  return nullptr;
}

}  // namespace

std::span<const NamedKey> named_keys() { return table; }

const NamedKey* key_by_script_name(std::string_view name) {
  return find_key([&](const NamedKey& key) { return key.script_name == name; });
}

const NamedKey* key_by_dom_key(std::string_view dom_key) {
  // Tab's row has an empty dom_key, so without this line an empty value would find Tab.
  if (dom_key.empty()) return nullptr;
  return find_key([&](const NamedKey& key) { return key.dom_key == dom_key; });
}

const NamedKey* key_by_pc_key(std::string_view pc_key) {
  // An extended key matches only as two characters, NUL first; its scan code alone does not find
  // it.
  return find_key([&](const NamedKey& key) { return key.pc_key() == pc_key; });
}

}  // namespace svc::host
