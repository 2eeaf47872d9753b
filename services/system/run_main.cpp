// The entry of every program: runs it and turns how it ended into an exit code.
#include "services/host/host.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/fatal_report.h"
#include "services/system/program_state.h"
#include "services/system/service_reset.h"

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

}  // namespace

int run_main(const ProgramInfo& info, int argc, char** argv, void (*program)()) {
  // Nothing of a program run before in this process reaches this one.
  reset_services();
  set_program(info.module, argc, argv);
  int code = 0;
  try {
    try {
      program();
    } catch (const ProgramEnd&) {
      // Ends normally wherever the program was.
    }
    finish_normally();
  } catch (const FatalError& error) {
    code = finish_after_failure(error);
  } catch (const ProgramEnd&) {
    // Closed while the normal end was being shown.
  } catch (const host::HostExit& exit) {
    code = exit.code;
  }
  shut_down_host();
  return code;
}

}  // namespace svc
