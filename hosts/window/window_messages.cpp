/*
 * Lowercases the module's name byte by byte, through unsigned char because tolower is undefined
 * for other negative values.
 */
#include "hosts/window/window_messages.h"

#include <cctype>

#include "hosts/interface/program_state.h"

namespace svc::host {

std::string program_name() {
  std::string name(module_name());
  if (name.empty()) name = "orvelant";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace svc::host
