// The hosts host_selection can choose from.
#pragma once

#include <memory>

#include "services/host/host.h"

namespace svc::host {

std::unique_ptr<Host> make_null_host();
std::unique_ptr<Host> make_headless_host();
std::unique_ptr<Host> make_window_host();

}  // namespace svc::host
