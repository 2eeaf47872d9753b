// The command tail built from a list of host arguments (for tests and the entry).
#pragma once

#include <string>
#include <vector>

namespace svc {

// Arguments (UTF-8) joined by single blanks and made the DOS way: code page
// 437, leading blanks dropped, cut before a NUL or CR, a-z upper-cased.
std::string make_command_tail(const std::vector<std::string>& arguments);

}  // namespace svc
