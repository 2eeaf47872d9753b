// The command tail: the program's arguments as the one line a DOS program got.
#include "services/system/command_tail.h"

#include <algorithm>

#include "hosts/interface/program_state.h"
#include "services/base/cp437.h"
#include "services/system.h"

namespace svc {

std::string make_command_tail(const std::vector<std::string>& arguments) {
  std::string joined;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += arguments[i];
  }
  std::string tail = utf8_to_cp437(joined);
  const auto end = tail.find_first_of(std::string_view("\0\r", 2));
  if (end != std::string::npos) tail.erase(end);
  tail.erase(0, std::min(tail.find_first_not_of(' '), tail.size()));
  // Only a-z: the umlauts and every other byte stay as they are.
  for (char& c : tail) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return tail;
}

std::string command_tail() { return make_command_tail(program_arguments()); }

}  // namespace svc
