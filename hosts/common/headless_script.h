// The key script of the headless host: one event a line, "T ACTION [ARG]",
// T in decimal seconds of virtual time since the chain's first program
// started, never earlier than the line before; "#" starts a comment.
// Actions: key NAME, snap PATH, text PATH, quit.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace svc::host {

inline constexpr std::int64_t microseconds_per_second = 1'000'000;
inline constexpr std::int64_t microseconds_per_day = 24LL * 3600 * microseconds_per_second;

struct ScriptEvent {
  enum class Action { key, snap, text, quit };
  std::int64_t at_us = 0;  // virtual microseconds since the chain started
  Action action = Action::quit;
  std::string argument;    // key: the PC form of the key; snap, text: the path
  bool operator==(const ScriptEvent&) const = default;
};

// A line the parser cannot read; line counts from 1.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line(line) {}
  int line;
};

std::vector<ScriptEvent> parse_script(std::string_view text);

// "1", "6.9", "0.05" as exact microseconds; nullopt for anything else
// (signs, exponents, more than six decimals).
std::optional<std::int64_t> parse_seconds(std::string_view text);

// "HH:MM:SS" as microseconds since midnight.
std::optional<std::int64_t> parse_clock(std::string_view text);

// A key name of the script (Enter, Esc, F1, Up, ..., or one UTF-8 character)
// in the PC form poll_key returns: one code page 437 byte, or NUL and a scan code.
std::optional<std::string> parse_key_name(std::string_view name);

// The script name of a key in PC form, so a recording can be replayed;
// nullopt for a key the script cannot name.
std::optional<std::string> key_name(std::string_view pc_key);

}  // namespace svc::host
