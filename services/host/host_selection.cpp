// Which host the program talks to: chosen once, on first use, from
// ORVELANT_HOST (headless) or the window host by default.
#include <cstdlib>
#include <string_view>

#include "services/host/host.h"
#include "services/host/host_factories.h"

namespace svc::host {

namespace {

std::unique_ptr<Host>& installed() {
  static std::unique_ptr<Host> host;
  return host;
}

std::unique_ptr<Host> make_chosen_host() {
  const char* choice = std::getenv("ORVELANT_HOST");
  if (choice && std::string_view(choice) == "headless") return make_headless_host();
  return make_window_host();
}

}  // namespace

Host& current() {
  auto& host = installed();
  if (!host) host = make_chosen_host();
  return *host;
}

bool created() { return installed() != nullptr; }

void use_null_host() { installed() = make_null_host(); }

void install(std::unique_ptr<Host> host) { installed() = std::move(host); }

}  // namespace svc::host
