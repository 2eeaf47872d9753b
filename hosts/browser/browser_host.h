// The browser host: the screen, keys, storage and printouts of the page.
#pragma once

#include <memory>

#include "hosts/interface/host.h"

namespace svc::host {

std::unique_ptr<Host> make_browser_host();

}  // namespace svc::host
