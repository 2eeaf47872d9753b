// The keyboard queue between the host and poll_key. Hosts push keys in PC
// form: one character, or NUL and the scan code of an extended key.
#pragma once

#include <string>
#include <vector>

#include "services/system.h"

namespace svc::keyboard {

// Like the PC's BIOS buffer: 15 keystrokes; more are dropped.
inline constexpr std::size_t capacity = 15;

void push(std::string key);
bool empty();
std::string pop();  // "" when empty
void clear();
// What is still typed ahead, oldest first (for the hand-over to the next program).
std::vector<std::string> pending();

inline std::string extended(char scan_code) { return std::string(1, '\0') + scan_code; }

}  // namespace svc::keyboard
