#include "hand_over.h"

namespace orvelant_test {

std::string common_bytes(const std::string& code, int p1, int p2, int p3) {
  // A number stands between blanks, where a minus sign takes the first one.
  auto number = [](int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " \r\n"; };
  return code + "\r\n" + number(p1) + number(p2) + number(p3);
}

}  // namespace orvelant_test
