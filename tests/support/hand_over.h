// The hand-over file COMMON.TMP in the form the programs write it: the
// country's code and its three counters, each line ended by CR LF.
#pragma once

#include <string>

namespace orvelant_test {

std::string common_bytes(const std::string& code, int p1, int p2, int p3);

}  // namespace orvelant_test
