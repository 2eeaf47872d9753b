#include "services/host/host_factories.h"

namespace svc::host {

// Placeholder until the script-driven host is in: the null host's clock.
std::unique_ptr<Host> make_headless_host() { return make_null_host(); }

}  // namespace svc::host
