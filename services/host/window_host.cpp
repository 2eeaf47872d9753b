#include "services/host/host_factories.h"

namespace svc::host {

// Placeholder until the SDL window host is in.
std::unique_ptr<Host> make_window_host() { return make_null_host(); }

}  // namespace svc::host
