// The host a program gets when none is installed. Each build links one
// definition of these, beside the hosts it offers: on the desktop the one
// ORVELANT_HOST names (headless) or the window host (hosts/host_choice.cpp);
// in the page the browser host.
#pragma once

#include <memory>

#include "hosts/interface/host.h"

namespace svc::host {

std::unique_ptr<Host> make_default_host();

// Whether make_default_host would open a window (so the terminal's echo of
// the text screen waits until a display is found).
bool default_host_is_window();

}  // namespace svc::host
