// Whether a process the test knows by its id has ended. A process that
// ended but was not reaped yet (its parent gone, the reaper slow) counts as
// ended: it runs no more.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace orvelant_test {

inline bool process_ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  // The state follows the name in parentheses, which may hold anything.
  const std::size_t after_name = text.rfind(')');
  return after_name != std::string::npos && text.compare(after_name + 2, 1, "Z") == 0;
}

}  // namespace orvelant_test
