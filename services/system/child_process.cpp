// Running a helper program of the host (a print spooler's, the desktop's):
// started directly with an argument list, never through a shell, and never
// waited for past its time limit.
#include "services/system/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "services/system/argument_vectors.h"
#include "services/system/files_internal.h"

extern char** environ;

namespace svc {

std::vector<std::string> current_environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

using Clock = std::chrono::steady_clock;

namespace {

// Reads the child's output until it closes it or the deadline passes.
void read_output(int descriptor, Clock::time_point deadline, std::string& output) {
  char buffer[512];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
      if (output.size() < 64 * 1024) output.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got == 0) return;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return;
    const int left = files::milliseconds_until(deadline);
    if (left == 0) return;
    pollfd ready{descriptor, POLLIN, 0};
    ::poll(&ready, 1, left);
  }
}

// Waits for the child until the deadline; then it and whatever it started
// (its process group) are killed.
int wait_or_kill(pid_t child, Clock::time_point deadline) {
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR) return -1;
    if (Clock::now() >= deadline) break;
    ::usleep(5000);
  }
  ::kill(-child, SIGKILL);
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return -1;
}

}  // namespace

std::optional<Finished> run_with_pipes(const char* program, std::vector<std::string> arguments,
                                       std::vector<std::string> environment, std::string_view input,
                                       std::chrono::steady_clock::duration time_limit) {
  int to_child[2];
  int from_child[2];
  if (::pipe2(to_child, O_CLOEXEC) != 0) return std::nullopt;
  if (::pipe2(from_child, O_CLOEXEC) != 0) {
    ::close(to_child[0]);
    ::close(to_child[1]);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // A group of its own, to be killed with what it starts; SIGPIPE as usual,
  // although this program ignores it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t default_signals;
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv = null_terminated(arguments);
  std::vector<char*> envp = null_terminated(environment);
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, program, &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(to_child[0]);
  ::close(from_child[1]);
  if (spawned != 0) {
    ::close(to_child[1]);
    ::close(from_child[0]);
    return std::nullopt;
  }

  Clock::time_point deadline = Clock::now() + time_limit;
  ::fcntl(to_child[1], F_SETFL, O_NONBLOCK);
  ::fcntl(from_child[0], F_SETFL, O_NONBLOCK);
  const bool input_sent = files::write_before(to_child[1], input, deadline) == files::Written::all;
  ::close(to_child[1]);
  Finished finished;
  read_output(from_child[0], deadline, finished.output);
  ::close(from_child[0]);
  finished.status = wait_or_kill(child, deadline);
  if (!input_sent) finished.status = -1;  // the job did not get the whole text
  return finished;
}

}  // namespace svc
