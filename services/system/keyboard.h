// The keyboard queue between the host and poll_key. Hosts push keys in PC
// form: one character, or NUL and the scan code of an extended key.
#pragma once

#include <string>
#include <vector>

namespace svc::keyboard {

// Like the PC's BIOS buffer: 15 keystrokes; more are dropped.
inline constexpr std::size_t capacity = 15;

void push(std::string key);
bool empty();
std::string pop();  // "" when empty
void clear();
// What is still typed ahead, oldest first (for the hand-over to the next program).
std::vector<std::string> pending();

// Scan codes of the extended keys.
namespace scan {
inline constexpr char f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68;
inline constexpr char home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80, page_down = 81,
                      insert = 82, del = 83;
}  // namespace scan

inline std::string extended(char scan_code) { return std::string(1, '\0') + scan_code; }

}  // namespace svc::keyboard
