/*
 * Finds the folder for pictures by trying, in this order, the XDG_PICTURES_DIR variable, the
 * answer of the xdg-user-dir program, Pictures under the home folder and the current directory.
 * The first three count only when they name an existing directory. The search stops at the first
 * hit, so the child process is started only when the variable gave nothing usable.
 */
#include "services/host/window_pictures_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

extern char** environ;

namespace svc::host {
namespace {

namespace fs = std::filesystem;

// The first line xdg-user-dir prints for PICTURES (started directly, no
// shell); nothing when it is not installed or fails.
std::optional<fs::path> asked_of_xdg_user_dir() {
  int pipe_ends[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes on its standard
  // output stays open.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "xdg-user-dir";
  char which[] = "PICTURES";
  char* arguments[] = {program, which, nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  // The parent's write end is closed by now; otherwise read would never report the end of the
  // output.
  std::string output;
  if (spawned == 0) {
    char buffer[512];
    for (;;) {
      const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0 || output.size() > 4096) break;
      output.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(pipe_ends[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  // Without a newline find gives npos, and substr keeps the whole text.
  output = output.substr(0, output.find('\n'));
  if (output.empty()) return std::nullopt;
  return fs::path(output);
}

bool is_folder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

// Compares the directories themselves, so links and spelling do not matter; an error, as with an
// empty home folder, counts as different.
bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

fs::path pictures_folder() {
  const char* home = std::getenv("HOME");
  const fs::path home_folder = home && *home ? fs::path(home) : fs::path();
  if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && is_folder(set)) return set;
  // Without a pictures folder of its own xdg-user-dir answers with the home folder.
  if (const auto asked = asked_of_xdg_user_dir(); asked && is_folder(*asked) && !same_folder(*asked, home_folder))
    return *asked;
  if (is_folder(home_folder / "Pictures")) return home_folder / "Pictures";
  return fs::current_path();
}

}  // namespace svc::host
