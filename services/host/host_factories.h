// The hosts host_selection can choose from.
#pragma once

#include <memory>

#include "services/host/host.h"

namespace svc::host {

std::unique_ptr<Host> make_null_host();
std::unique_ptr<Host> make_headless_host();
std::unique_ptr<Host> make_window_host();
std::unique_ptr<Host> make_browser_host();

// The host a program gets when none is installed: on the desktop the one
// ORVELANT_HOST names (headless) or the window host; in the page the browser host.
std::unique_ptr<Host> make_default_host();

// Whether make_default_host would open a window (so the terminal's echo of
// the text screen waits until a display is found).
bool default_host_is_window();

}  // namespace svc::host
