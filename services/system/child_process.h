// Running a helper program of the host, such as the print spooler's lpstat
// and lp or the desktop's xdg-user-dir. Not for the programs (run_program
// and run_shell are theirs).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

// How a helper program ended: its exit status (-1 when it did not end by
// itself in time, or did not get all of its input) and the first 64 KiB of
// its standard output.
struct Finished {
  int status = -1;
  std::string output;
};

// This program's environment, entry by entry.
std::vector<std::string> current_environment();

// Runs program (found on PATH; arguments from argv[0] on) in that
// environment, with `input` on its standard input and its standard error
// dropped, and returns how it ended; nullopt when it cannot be started. It
// gets SIGPIPE as usual and a process group of its own: after time_limit it
// and whatever it started are killed, and it counts as failed. The waits
// for it end early when the program is to stop (files::poll_until): it and
// its group are killed, and ProgramEnd goes on out of this call.
std::optional<Finished> run_with_pipes(const char* program, std::vector<std::string> arguments,
                                       std::vector<std::string> environment, std::string_view input,
                                       std::chrono::steady_clock::duration time_limit);

// For an end of the process that does not unwind (the display lost): the
// helper being waited for, if any, is killed with its group.
void kill_running_helper();

// A helper program started without waiting for it (a desktop notification):
// as run_with_pipes starts one, with nothing on its standard input and its
// output dropped.
class BackgroundHelper {
 public:
  // Not started when pid() is 0.
  BackgroundHelper(const char* program, std::vector<std::string> arguments, std::vector<std::string> environment,
                   std::chrono::steady_clock::duration time_limit);
  // A helper still running is killed (with its process group) and reaped.
  ~BackgroundHelper();
  BackgroundHelper(const BackgroundHelper&) = delete;
  BackgroundHelper& operator=(const BackgroundHelper&) = delete;

  int pid() const { return pid_; }
  // Reaps it when it has ended, and kills and reaps it once its time limit
  // has passed; true when it is gone.
  bool done();

 private:
  int pid_ = 0;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace svc
