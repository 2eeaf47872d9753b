// The window host: the screen in an SDL window, keys from it, the speaker
// through the sound card, time from the machine's clock.
#pragma once

#include <memory>

#include "hosts/interface/host.h"

namespace svc::host {

std::unique_ptr<Host> make_window_host();

}  // namespace svc::host
