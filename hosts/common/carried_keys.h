// Keys typed ahead survive a program change, like the PC's key buffer: the
// host hands them to the next program in ORVELANT_TYPED_KEYS.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace svc::host {

inline constexpr const char* typed_keys_variable = "ORVELANT_TYPED_KEYS";

// The environment entry for the keys now in the keyboard queue.
std::pair<std::string, std::string> typed_keys_entry();
// Puts the keys of the entry (if the environment has one) back into the queue.
void restore_typed_keys();

// The keys as hexadecimal bytes, one key per comma-separated group.
std::string encode_keys(const std::vector<std::string>& keys);
std::vector<std::string> decode_keys(std::string_view text);

}  // namespace svc::host
