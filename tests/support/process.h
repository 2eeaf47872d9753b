// Starting a program of a test and waiting for it with a time limit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvelant_test {

namespace fs = std::filesystem;

struct Launch {
  std::vector<std::string> arguments;  // the program first; one without a folder is looked up on PATH
  std::vector<std::string> environment;  // the whole environment, NAME=VALUE
  fs::path folder;                       // the working folder; empty: the test's own
  fs::path out = "/dev/null", err = "/dev/null";  // standard output and error (truncated)
  int keep_fd = -1;                      // a descriptor of the test the program gets as its 3
};

// The program's process id (its standard input is /dev/null), or -1 when it
// cannot be started.
pid_t spawn(const Launch& launch);

// Waits until the process ends: its exit code (128 + signal after one; -1
// when it cannot be waited for), or nullopt while it still runs after the
// timeout. The watcher, if any, is called with the process id every few
// milliseconds meanwhile.
std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds timeout,
                                 const std::function<void(pid_t)>& watcher = {});

// Whether a process the test knows by its id has ended. A process that
// ended but was not reaped yet (its parent gone, the reaper slow) counts as
// ended: it runs no more.
bool process_ended(pid_t pid);

// Ends the process and waits for it: SIGKILL, or first SIGTERM with `grace`
// to end by itself.
void end_process(pid_t pid, std::chrono::milliseconds grace = {});

// The test's own environment, NAME=VALUE.
std::vector<std::string> own_environment();
// The entries with NAME=VALUE put in place of any entry of that name.
void set_entry(std::vector<std::string>& entries, const std::string& entry);

}  // namespace orvelant_test
