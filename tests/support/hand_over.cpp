/*
 * Builds the two hand-over files in memory, so a test can write them itself or compare what a
 * program left.
 */
#include "hand_over.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/image_array.h"

namespace orvelant_test {

// ("EST", 1, -2, 0) becomes "EST\r\n", " 1 \r\n", "-2 \r\n" and " 0 \r\n".
std::string common_bytes(const std::string& code, int p1, int p2, int p3) {
  // A number stands between blanks, where a minus sign takes the first one.
  auto number = [](int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " \r\n"; };
  return code + "\r\n" + number(p1) + number(p2) + number(p3);
}

std::string black_strip_bytes() {
  constexpr std::uint16_t length = 19650;
  std::vector<std::int16_t> array(formats::elements_for_bytes(length));
  formats::set_image_size(array, {320, 60});
  // The string is sized for header and data beforehand, because both are then copied into place,
  // the data directly behind the header.
  std::string file(formats::image_file_header_bytes + length, '\0');
  const auto header = formats::encode_image_file_header({0, 0, length});
  std::copy(header.begin(), header.end(), file.begin());
  formats::read_array_bytes(array, 0,
                            std::span(reinterpret_cast<std::uint8_t*>(file.data()) + header.size(), length));
  return file;
}

}  // namespace orvelant_test
