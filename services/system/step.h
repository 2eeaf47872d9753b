// The end of the running program's steps, for the program entry.
#pragma once

namespace svc {

// Tells the host an empty step (no name), if the running program told one
// that is still standing: nothing it showed stays offered after it ends.
void forget_told_step();

}  // namespace svc
