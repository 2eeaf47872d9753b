/*
 * Children are started with posix_spawn and collected with waitpid. A process id can be collected
 * only once: after wait_for_exit has given a code or end_process has returned, the id must not be
 * used again, since the system may give it to another process. process_ended only looks in /proc
 * and collects nothing.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

extern char** environ;

namespace orvelant_test {
namespace {

// The pointers lead into the strings of texts, which must outlive the result and stay unchanged.
std::vector<char*> null_terminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t spawn(const Launch& launch) {
  if (launch.arguments.empty()) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order they are added. The output files are opened before
  // the change of folder, so relative paths in out and err start from the test's own folder.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, launch.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, launch.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (launch.keep_fd >= 0) posix_spawn_file_actions_adddup2(&actions, launch.keep_fd, 3);
  if (!launch.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());
  // argv and envp need writable characters, and launch is const, hence the copies.
  std::vector<std::string> arguments = launch.arguments, environment = launch.environment;
  auto argv = null_terminated(arguments);
  auto envp = null_terminated(environment);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::optional<int> wait_for_exit(pid_t pid, std::chrono::milliseconds timeout,
                                 const std::function<void(pid_t)>& watcher) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // A process ended by SIGKILL (9) gives 128 + 9 = 137.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    if (watcher) watcher(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// In "12 (a) b) Z 1" the last parenthesis is the end of the name, and the state stands two
// characters after it.
bool process_ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  // The state follows the name in parentheses, which may hold anything.
  const std::size_t after_name = text.rfind(')');
  return after_name != std::string::npos && text.compare(after_name + 2, 1, "Z") == 0;
}

void end_process(pid_t pid, std::chrono::milliseconds grace) {
  if (pid <= 0) return;
  if (grace.count() > 0) {
    kill(pid, SIGTERM);
    // An answer of -1 also counts as ended here, since there is nothing left to wait for.
    if (wait_for_exit(pid, grace)) return;
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

std::vector<std::string> own_environment() {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) entries.emplace_back(*e);
  return entries;
}

void set_entry(std::vector<std::string>& entries, const std::string& entry) {
  // The name keeps its "=", so "PATH=/bin" replaces PATH but leaves PATH_X alone. The entry must
  // have a "=": without one the name is empty and every entry would be erased.
  const std::string name = entry.substr(0, entry.find('=') + 1);
  std::erase_if(entries, [&](const std::string& e) { return e.starts_with(name); });
  entries.push_back(entry);
}

}  // namespace orvelant_test
