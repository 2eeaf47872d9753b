// The window's place, size and fullscreen state, carried to the next program
// of the chain in ORVELANT_WINDOW as "x y width height fullscreen".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace svc::host {

inline constexpr const char* placement_variable = "ORVELANT_WINDOW";

struct Placement {
  bool positioned = false;  // false: centred on the desktop
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool fullscreen = false;
  bool operator==(const Placement&) const = default;
};

std::string encode_placement(const Placement& placement);
// nullopt for text that is not a placement (or a size of nothing).
std::optional<Placement> decode_placement(std::string_view text);

}  // namespace svc::host
