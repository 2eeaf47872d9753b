/*
 * Reads the headless host's script into a list of timed events, and translates key names to the PC
 * form and back. parse_script cuts the text into lines and hands each one that is not blank or a
 * comment to parse_line, which takes the time, the action and its argument in turn. Times are kept
 * as whole microseconds, so no rounding creeps in. The first bad line ends the parse with a
 * ScriptError carrying its number.
 */
#include "hosts/common/headless_script.h"

#include <cctype>
#include <utility>

#include "hosts/common/key_table.h"
#include "services/base/cp437.h"

namespace svc::host {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The carriage return counts as blank, so lines ending in CR LF read the same as those ending in
// LF.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The next blank-separated word; s keeps the rest.
std::string_view next_word(std::string_view& s) {
  s = trim(s);
  std::size_t end = 0;
  while (end < s.size() && !is_blank(s[end])) ++end;
  const std::string_view word = s.substr(0, end);
  s = trim(s.substr(end));
  return word;
}

// A trailing comment starts with a "#" after a blank.
std::string_view without_comment(std::string_view rest) {
  // The blank before the "#" is already gone here, because next_word trims what it leaves.
  if (rest.starts_with('#')) return {};
  // A "#" inside a word belongs to it: "a#b.txt" stays whole, while "a.txt # note" becomes
  // "a.txt".
  for (std::size_t i = 1; i < rest.size(); ++i)
    if (rest[i] == '#' && is_blank(rest[i - 1])) return trim(rest.substr(0, i));
  return rest;
}

std::optional<std::int64_t> parse_digits(std::string_view text) {
  // Twelve digits at most keep the sum in range: 999999999999 seconds in microseconds is just
  // under 10^18, which still fits 64 bits.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

ScriptEvent parse_line(std::string_view line, int number) {
  std::string_view rest = line;
  const std::string_view time = next_word(rest);
  const std::string_view action = next_word(rest);
  ScriptEvent event;
  const auto at = parse_seconds(time);
  if (!at) throw ScriptError(number, "not a time in seconds: \"" + std::string(time) + "\"");
  event.at_us = *at;
  if (action == "key") {
    // The name is taken before comments are looked for, so "1 key #" means the "#" key itself.
    const std::string_view name = next_word(rest);
    if (!without_comment(rest).empty())
      throw ScriptError(number, "one key a line");
    const auto key = parse_key_name(name);
    if (!key) throw ScriptError(number, "unknown key \"" + std::string(name) + "\"");
    event.action = ScriptEvent::Action::key;
    event.argument = *key;
  } else if (action == "snap" || action == "text") {
    // The whole rest of the line is the path, so it may contain blanks.
    const std::string_view path = without_comment(rest);
    if (path.empty()) throw ScriptError(number, std::string(action) + " needs a file name");
    event.action = action == "snap" ? ScriptEvent::Action::snap : ScriptEvent::Action::text;
    event.argument = std::string(path);
  } else if (action == "quit") {
    if (!without_comment(rest).empty()) throw ScriptError(number, "quit takes nothing");
    event.action = ScriptEvent::Action::quit;
  } else {
    throw ScriptError(number, "unknown action \"" + std::string(action) + "\"");
  }
  return event;
}

}  // namespace

std::optional<std::int64_t> parse_seconds(std::string_view text) {
  const std::size_t point = text.find('.');
  // The digits before the point are required: ".5" is refused, while "1." reads as 1.
  const auto whole = parse_digits(text.substr(0, point));
  if (!whole) return std::nullopt;
  std::int64_t fraction = 0;
  if (point != std::string_view::npos) {
    const std::string_view decimals = text.substr(point + 1);
    if (decimals.size() > 6) return std::nullopt;
    if (!decimals.empty()) {
      const auto digits = parse_digits(decimals);
      if (!digits) return std::nullopt;
      fraction = *digits;
      // Scales the decimals to six places: "6.9" has the digit 9, which grows to 900000, giving
      // 6900000 in all. "0.05" has the value 5 in two places and becomes 50000.
      for (std::size_t i = decimals.size(); i < 6; ++i) fraction *= 10;
    }
  }
  return *whole * microseconds_per_second + fraction;
}

std::optional<std::int64_t> parse_clock(std::string_view text) {
  // With the length and both colons fixed, each field must be two digits, so "1:02:03" is refused.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  const auto hours = parse_digits(text.substr(0, 2));
  const auto minutes = parse_digits(text.substr(3, 2));
  const auto seconds = parse_digits(text.substr(6, 2));
  if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
  // "01:02:03" is 3723 seconds, so 3723000000 microseconds.
  return ((*hours * 60 + *minutes) * 60 + *seconds) * microseconds_per_second;
}

std::optional<std::string> parse_key_name(std::string_view name) {
  // Table names match in any case and are tried first; a single character outside the table keeps
  // its case, so "a" and "A" are different keys.
  for (const NamedKey& key : named_keys())
    if (same_ignoring_case(name, key.script_name)) return key.pc_key();
  if (name.empty()) return std::nullopt;
  // One UTF-8 character that code page 437 has.
  const std::size_t length = (name[0] & 0x80) == 0 ? 1 : (name[0] & 0xE0) == 0xC0 ? 2 : (name[0] & 0xF0) == 0xE0 ? 3 : 4;
  if (name.size() != length) return std::nullopt;
  const std::string pc = svc::utf8_to_cp437(name);
  // A "?" that was not asked for is taken as the mark of a character the code page lacks.
  if (pc.size() != 1 || (pc[0] == '?' && name != "?")) return std::nullopt;
  return pc;
}

std::optional<std::string> key_name(std::string_view pc_key) {
  // The table comes first, so a key with a script name gets that name and not its bare character.
  if (const NamedKey* key = key_by_pc_key(pc_key)) return std::string(key->script_name);
  if (pc_key.size() != 1) return std::nullopt;
  const auto byte = static_cast<unsigned char>(pc_key[0]);
  // Control bytes without a name in the table have no spelling in a script.
  if (byte < 32 || byte == 127) return std::nullopt;
  return svc::cp437_to_utf8(pc_key);
}

std::vector<ScriptEvent> parse_script(std::string_view text) {
  std::vector<ScriptEvent> events;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Skipped lines still count, so the number in an error is the line's place in the script.
    if (line.empty() || line.starts_with('#')) continue;
    ScriptEvent event = parse_line(line, number);
    // The host fires events in the order given, so an earlier time would
    // only fire late, with every event after it.
    if (!events.empty() && event.at_us < events.back().at_us)
      throw ScriptError(number, "earlier than the line before");
    // Equal times are accepted, and such events keep the order of their lines.
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace svc::host
