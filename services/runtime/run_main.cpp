// The entry of every program: runs it, and the own programs it hands over
// to, and turns how the last one ended into an exit code.
#include <csignal>
#include <new>
#include <string_view>

#include "services/runtime/run_main.h"
#include "hosts/interface/host.h"
#include "hosts/interface/program_state.h"
#include "services/runtime/fatal_report.h"
#include "services/runtime/service_reset.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/own_programs.h"
#include "services/system/step.h"

namespace svc {
namespace {

constexpr int fatal_exit_code = 255;

// Files closed and the display back as the program found it. The host is
// asked to show that only when it exists: a program that never touched the
// screen or the keyboard opens no window just to end.
void finish_normally() {
  close_all_files();
  reset_display();
  if (host::created()) host::current().present();
}

// The report, then whatever of the normal end can still be done.
int finish_after_failure(const FatalError& error) {
  int code = fatal_exit_code;
  try {
    show_fatal_report(error.message());
  } catch (const ProgramEnd&) {
    // The window was closed at the prompt: that ends the wait as a key would.
  } catch (const host::HostExit& exit) {
    code = exit.code;
  } catch (const FatalError&) {
  }
  try {
    finish_normally();
  } catch (const FatalError&) {
    // Closing a file failed as well; the first failure is what was reported.
  } catch (const ProgramEnd&) {
  } catch (const host::HostExit&) {
  }
  return code;
}

void shut_down_host() {
  if (host::created()) host::current().shutdown();
}

// How one program of the chain ended: with an exit code, or by handing over
// to the next own program.
struct Ending {
  int code = 0;
  const Program* next = nullptr;
};

// Runs the program and its normal end (or its fatal error report).
Ending run_to_its_end(const Program& program) {
  try {
    try {
      program.entry();
    } catch (const ProgramEnd&) {
      // Ends normally wherever the program was.
    }
    finish_normally();
  } catch (const ProgramSwitch& to) {
    // run_program has closed the files; the next program finds the display
    // as a new process would after the services' reset.
    return {0, to.next};
  } catch (const FatalError& error) {
    return {finish_after_failure(error)};
  } catch (const std::bad_alloc&) {
    return {finish_after_failure(FatalError(message::out_of_memory))};
  } catch (const ProgramEnd&) {
    // Closed while the normal end was being shown.
  } catch (const host::HostExit& exit) {
    return {exit.code};
  }
  return {};
}

Ending run_one(const Program& program, int argc, char** argv) {
  // Nothing of a program run before in this process reaches this one.
  reset_services();
  set_program(program.module, argc, argv);
  // What the text screen shows goes to the terminal once the window host has
  // found its display, or when the program ends.
  if (host::window_host_pending()) hold_terminal_echo();
  const Ending ending = run_to_its_end(program);
  // Before the next program or the chain's end, which may wait long (the
  // page's "Neu starten"): what this one showed is gone.
  forget_told_step();
  release_terminal_echo();
  return ending;
}

int run_chain(const Program& first, int argc, char** argv) {
  // A write to a printer whose reader has gone is a failed write, not the end.
  std::signal(SIGPIPE, SIG_IGN);
  Ending ending = run_one(first, argc, argv);
  while (ending.next) {
    if (host::created()) host::current().next_program();
    ending = run_one(*ending.next, argc, argv);
  }
  shut_down_host();
  return ending.code;
}

// The name a process was started under: the last part of argv[0].
std::string_view started_as(int argc, char** argv) {
  std::string_view name = argc > 0 && argv[0] ? argv[0] : "";
  if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name;
}

}  // namespace

int run_main(const ProgramInfo& info, int argc, char** argv, void (*program)()) {
  set_own_programs({});
  const Program only{"", info.module, program};
  return run_chain(only, argc, argv);
}

int run_programs(std::span<const Program> programs, int argc, char** argv) {
  if (programs.empty()) return 0;
  set_own_programs(programs);
  const Program* first = own_program_named(started_as(argc, argv));
  return run_chain(first ? *first : programs.front(), argc, argv);
}

}  // namespace svc
