// Delivering a printout: to the default printer of the host as a job for lp
// when one is configured, else as a text file in the printout folder. The
// printing programs (lpstat and lp, found on PATH) are started directly with
// argument lists, never through a shell, and never waited for longer than
// the printer's time limit.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "services/host/local_clock.h"
#include "services/system.h"
#include "services/system/argument_vectors.h"
#include "services/system/cp437.h"
#include "services/system/files_internal.h"
#include "services/system/host_paths.h"

extern char** environ;

namespace svc {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> printout_folder;  // a DOS name; unset: "Ausdrucke"

// The environment of the printing programs: ours, with messages in English
// so that lpstat's answer can be read.
std::vector<std::string> c_locale_environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    if (text.starts_with("LC_ALL=") || text.starts_with("LANGUAGE=")) continue;
    entries.emplace_back(text);
  }
  entries.emplace_back("LC_ALL=C");
  return entries;
}

// How a printing program ended: its exit status (-1 when it did not end by
// itself in time, or did not get all of its input) and standard output.
struct Finished {
  int status = -1;
  std::string output;
};

using Clock = std::chrono::steady_clock;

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

// Runs program (found on PATH) with `input` on its standard input and
// returns how it ended; nullopt when it cannot be started. A print server
// out of reach must not hold the program: after printer_time_limit the
// child is killed and counts as failed.
std::optional<Finished> run_with_pipes(const char* program, std::vector<std::string> arguments,
                                       std::string_view input) {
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

  std::vector<std::string> environment = c_locale_environment();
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

  Clock::time_point deadline = Clock::now() + files::printer_time_limit;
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

bool default_printer_configured() {
  const std::optional<Finished> answer = run_with_pipes("lpstat", {"lpstat", "-d"}, "");
  if (!answer || answer->status != 0) return false;
  const std::string_view marker = "system default destination:";
  const std::size_t at = answer->output.find(marker);
  if (at == std::string::npos) return false;
  const std::size_t name = answer->output.find_first_not_of(" \t", at + marker.size());
  return name != std::string::npos && answer->output[name] != '\n';
}

void send_to_printer(const std::string& text) {
  const std::optional<Finished> job = run_with_pipes("lp", {"lp"}, text);
  if (!job || job->status != 0) fail(message::device_unavailable);
}

// "Ausdruck-YYYYMMDD-HHMMSS-N.txt", N the first number not yet taken.
void write_printout_file(const std::string& text) {
  const fs::path folder = resolve_dos_path(printout_folder.value_or("Ausdrucke"));
  std::error_code error;
  fs::create_directory(folder, error);
  if (!fs::is_directory(folder, error)) fail(message::device_unavailable);

  const std::string stamp = host::local_time_text("%Y%m%d-%H%M%S");

  for (int n = 1; n < 10000; ++n) {
    const fs::path name = folder / ("Ausdruck-" + stamp + "-" + std::to_string(n) + ".txt");
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) fail(message::device_unavailable);
    bool complete = files::write_all(descriptor, text);
    if (::close(descriptor) != 0) complete = false;
    if (!complete) {
      fs::remove(name, error);
      fail(message::device_unavailable);
    }
    // Nothing on the screen says where the printout went; the terminal does.
    std::fprintf(stderr, "Ausdruck gespeichert (printout saved): %s\n", fs::absolute(name, error).c_str());
    return;
  }
  fail(message::device_unavailable);
}

}  // namespace

// An empty name goes back to the default folder.
void set_printout_folder(std::string_view dos_folder) {
  if (dos_folder.empty()) {
    printout_folder.reset();
  } else {
    printout_folder = std::string(dos_folder);
  }
}

namespace files {

void deliver_printout(const std::string& bytes) {
  try {
    const std::string text = cp437_lines_to_host(bytes);
    if (default_printer_configured()) {
      send_to_printer(text);
    } else {
      write_printout_file(text);
    }
  } catch (const std::exception&) {
    // The folder could not be resolved, the job failed, or the file system
    // or memory gave out: to the program the device is not there.
    fail(message::device_unavailable);
  }
}

}  // namespace files
}  // namespace svc
