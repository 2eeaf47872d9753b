// One reset of the state the services keep for the running program, so that
// a host may run several programs one after another in one process and each
// starts as if its process were new. Not for the programs; run_main calls it.
#pragma once

namespace svc {

// Open files dropped (and the next output file in a folder sweeps it for
// leftovers again), skip-on-error mode off, the random generator and the
// speaker's settings at their start values, the printout folder at its
// default and the display at the start-up text screen. The keyboard queue is
// kept: keys typed ahead survive a change of program, as in the PC's buffer.
void reset_services();

}  // namespace svc
