// The installation's own programs: the menu, the viewer and the game. One
// executable holds all three and is started under the name of
// each (lumaro, pelix, tombel), so a hand-over from one to another runs on in
// the same process and window.
#pragma once

#include <span>

#include "services/runtime/run_main.h"

namespace launcher {

std::span<const svc::Program> own_programs();

}  // namespace launcher
