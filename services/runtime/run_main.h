// The entry of every program: the services set up, the program run to its
// end (and the own programs it hands over to), its end an exit code.
#pragma once

#include <span>
#include <string_view>

#include "services/system/own_programs.h"

namespace svc {

struct ProgramInfo {
  std::string_view module;  // "LUMARO", "PELIX"
};

// Sets up the services and the host chosen by the environment, runs the
// program and turns its end into an exit code: 0 after a normal end, 255 after
// the fatal error report. For one program alone (the tests use it): its
// run_program always starts another executable. The installation's programs
// start through run_programs below.
int run_main(const ProgramInfo& info, int argc, char** argv, void (*program)());

// Runs the program of `programs` whose file name the process was started
// under (argv[0]; the first of them for any other name), like run_main. When
// it hands over by run_program to one of `programs` in this executable, that
// program runs next in this process, with the same arguments, host and
// window, and the services reset as for a new process; only a foreign
// executable replaces the process.
int run_programs(std::span<const Program> programs, int argc, char** argv);

}  // namespace svc
