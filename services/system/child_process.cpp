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

// The helper being waited for (0: none). The waits are of one thread, so
// there is at most one; an end that does not unwind still finds it.
pid_t running_helper = 0;

void kill_and_reap(pid_t child) {
  ::kill(-child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// A started helper and our ends of its pipes, for as long as it is waited
// for. However the wait ends (the helper's own end, its time limit, or the
// program's stop leaving the wait with ProgramEnd), the pipes are closed, and
// a helper not reaped by then is killed with its group.
class Helper {
 public:
  Helper(pid_t pid, int to_child, int from_child) : pid_(pid), to_child_(to_child), from_child_(from_child) {
    running_helper = pid;
  }
  ~Helper() {
    close_input();
    close_output();
    if (pid_ > 0) kill_and_reap(pid_);
    running_helper = 0;
  }
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

  int input() const { return to_child_; }
  int output() const { return from_child_; }
  void close_input() { close_end(to_child_); }
  void close_output() { close_end(from_child_); }

  // Waits for the helper until the deadline; then it and whatever it started
  // (its process group) are killed. Its exit status, or -1.
  int wait_or_kill(Clock::time_point deadline) {
    int status = 0;
    for (;;) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        reaped();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (done < 0 && errno != EINTR) {
        reaped();
        return -1;
      }
      if (Clock::now() >= deadline) break;
      // Nothing to poll for: short pauses, each after a look at the stop.
      files::check_stop();
      ::usleep(5000);
    }
    kill_and_reap(pid_);
    reaped();
    return -1;
  }

 private:
  // What it left running in its group after its own end is not ours to kill.
  void reaped() {
    pid_ = 0;
    running_helper = 0;
  }

  static void close_end(int& descriptor) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
  }

  pid_t pid_;
  int to_child_, from_child_;
};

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
    pollfd ready{descriptor, POLLIN, 0};
    if (files::poll_until(&ready, 1, deadline) <= 0) return;
  }
}

// Starts the helper with its standard input and output on those descriptors
// (or /dev/null where one is -1) and its standard error dropped, in a process
// group of its own (to be killed with what it starts), with SIGPIPE as usual
// although this program ignores it. 0 when it cannot be started.
pid_t spawn_helper(const char* program, std::vector<std::string>& arguments, std::vector<std::string>& environment,
                   int input, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0)
    posix_spawn_file_actions_adddup2(&actions, input, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output >= 0)
    posix_spawn_file_actions_adddup2(&actions, output, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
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
  return spawned == 0 ? child : 0;
}

}  // namespace

void kill_running_helper() {
  if (running_helper > 0) ::kill(-running_helper, SIGKILL);
}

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
  const pid_t child = spawn_helper(program, arguments, environment, to_child[0], from_child[1]);
  ::close(to_child[0]);
  ::close(from_child[1]);
  if (child == 0) {
    ::close(to_child[1]);
    ::close(from_child[0]);
    return std::nullopt;
  }
  Helper helper(child, to_child[1], from_child[0]);
  Clock::time_point deadline = Clock::now() + time_limit;
  ::fcntl(helper.input(), F_SETFL, O_NONBLOCK);
  ::fcntl(helper.output(), F_SETFL, O_NONBLOCK);
  const bool input_sent = files::write_before(helper.input(), input, deadline) == files::Written::all;
  helper.close_input();
  Finished finished;
  read_output(helper.output(), deadline, finished.output);
  helper.close_output();
  finished.status = helper.wait_or_kill(deadline);
  if (!input_sent) finished.status = -1;  // the job did not get the whole text
  return finished;
}

BackgroundHelper::BackgroundHelper(const char* program, std::vector<std::string> arguments,
                                   std::vector<std::string> environment, Clock::duration time_limit)
    : pid_(spawn_helper(program, arguments, environment, -1, -1)), deadline_(Clock::now() + time_limit) {}

BackgroundHelper::~BackgroundHelper() {
  if (pid_ > 0) kill_and_reap(pid_);
}

bool BackgroundHelper::done() {
  if (pid_ == 0) return true;
  int status = 0;
  const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
  if (ended == 0 && Clock::now() < deadline_) return false;
  if (ended == 0) kill_and_reap(pid_);
  pid_ = 0;
  return true;
}

}  // namespace svc
