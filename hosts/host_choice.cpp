// The desktop's choice of host: ORVELANT_HOST=headless, else the window host.
#include <cstdlib>
#include <string_view>

#include "hosts/headless/headless_host.h"
#include "hosts/interface/host_factories.h"
#include "hosts/window/window_host.h"

namespace svc::host {

bool default_host_is_window() {
  const char* choice = std::getenv("ORVELANT_HOST");
  return !(choice && std::string_view(choice) == "headless");
}

std::unique_ptr<Host> make_default_host() { return default_host_is_window() ? make_window_host() : make_headless_host(); }

}  // namespace svc::host
