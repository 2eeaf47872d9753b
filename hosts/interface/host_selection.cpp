// Which host the program talks to: chosen once, on first use, by
// make_default_host (the desktop's choice, or the page's browser host).
#include "hosts/interface/host.h"
#include "hosts/interface/host_factories.h"

namespace svc::host {

namespace {

std::unique_ptr<Host>& installed() {
  static std::unique_ptr<Host> host;
  return host;
}

}  // namespace

Host& current() {
  auto& host = installed();
  if (!host) host = make_default_host();
  return *host;
}

bool window_host_pending() { return !installed() && default_host_is_window(); }

bool created() { return installed() != nullptr; }

void install(std::unique_ptr<Host> host) { installed() = std::move(host); }

}  // namespace svc::host
