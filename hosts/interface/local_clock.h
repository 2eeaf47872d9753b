// The machine's local time of day, for hosts that show the programs the real clock.
#pragma once

#include <string>

namespace svc::host {

// Seconds since local midnight, with the fraction of the current second.
double local_seconds_of_day();

// The local date and time now in strftime's form ("%Y%m%d-%H%M%S").
std::string local_time_text(const char* format);

}  // namespace svc::host
