// The hand-over files in the form the programs write them. COMMON.TMP: the
// country's code and its three counters, each line ended by CR LF.
#pragma once

#include <string>

namespace orvelant_test {

std::string common_bytes(const std::string& code, int p1, int p2, int p3);

// ZEIT.TMP, the strip the viewer saves for the game, all black: an image of
// 320 x 60 pixels behind the file's header, zeros to the file's 19650 bytes.
std::string black_strip_bytes();

}  // namespace orvelant_test
