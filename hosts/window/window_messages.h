// The window host's lines on standard error start with the running
// program's name, as "pelix: kein Ton (no sound)".
#pragma once

#include <string>

namespace svc::host {

// The running program's name in lower case ("orvelant" before any runs).
std::string program_name();

}  // namespace svc::host
