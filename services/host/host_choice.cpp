// The desktop's choice of host: ORVELANT_HOST=headless, else the window host.
#include <cstdlib>
#include <string_view>

#include "services/host/host_factories.h"

namespace svc::host {

std::unique_ptr<Host> make_default_host() {
  const char* choice = std::getenv("ORVELANT_HOST");
  if (choice && std::string_view(choice) == "headless") return make_headless_host();
  return make_window_host();
}

}  // namespace svc::host
