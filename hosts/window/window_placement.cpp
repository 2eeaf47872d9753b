/*
 * Writes a placement as five integers and reads them back; positioned is not written, since a
 * decoded placement is always positioned.
 */
#include "hosts/window/window_placement.h"

#include <sstream>

namespace svc::host {

std::string encode_placement(const Placement& p) {
  std::ostringstream text;
  text << p.x << ' ' << p.y << ' ' << p.width << ' ' << p.height << ' ' << (p.fullscreen ? 1 : 0);
  return text.str();
}

std::optional<Placement> decode_placement(std::string_view text) {
  std::istringstream in{std::string(text)};
  Placement p;
  int fullscreen = 0;
  std::string rest;
  // Reading a further word has to fail: "10 20 640 480 0 x" is refused.
  if (!(in >> p.x >> p.y >> p.width >> p.height >> fullscreen) || (in >> rest) || p.width <= 0 || p.height <= 0 ||
      (fullscreen != 0 && fullscreen != 1))
    return std::nullopt;
  p.positioned = true;
  p.fullscreen = fullscreen == 1;
  return p;
}

}  // namespace svc::host
