// A host without window or script, for unit tests and the build's tools.
#pragma once

#include <memory>

#include "hosts/interface/host.h"

namespace svc::host {

// Its clock starts at 10:00:00 and, like the headless host's, moves only by
// fixed costs.
std::unique_ptr<Host> make_null_host();
// Puts a null host in place.
void use_null_host();

}  // namespace svc::host
