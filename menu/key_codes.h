// The keys the menu program's screens compare: the last character of what
// poll_key returns, which for an extended key is its scan code (so "P" acts
// like Down, "H" like Up).
#pragma once

namespace menu::key_codes {

inline constexpr char enter = 13;
inline constexpr char esc = 27;
inline constexpr char up = 72;
inline constexpr char left = 75;
inline constexpr char right = 77;
inline constexpr char down = 80;

}  // namespace menu::key_codes
