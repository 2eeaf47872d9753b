// The NULL-terminated pointer arrays that exec and spawn take for argument
// lists and environments. Not for the programs.
#pragma once

#include <string>
#include <vector>

namespace svc {

// Pointers into the strings (which must outlive them), then a null pointer.
inline std::vector<char*> null_terminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace svc
