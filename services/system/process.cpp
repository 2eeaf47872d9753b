// Processes: the command interpreter for a command line, and starting another
// program of the chain in place of this one. Neither goes through a shell
// with text a user typed: run_program execs an argument list, and run_shell
// is only given command lines the programs build themselves.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/interface/host.h"
#include "hosts/interface/program_state.h"
#include "services/base/cp437.h"
#include "services/base/terminal_echo.h"
#include "services/system.h"
#include "services/system/argument_vectors.h"
#include "services/system/files_internal.h"
#include "services/system/folder_lock.h"
#include "services/system/host_paths.h"
#include "services/system/own_programs.h"
#include "services/system/process_internal.h"

extern char** environ;

namespace svc {
namespace {

namespace fs = std::filesystem;

bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return files::same_dos_name(text.substr(text.size() - ending.size()), ending);
}

bool runnable(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

// A runnable file of the folder whose name is one of the names (DOS
// comparison, so any case), trying the names in order.
std::optional<fs::path> find_in_folder(const fs::path& folder, const std::vector<std::string>& names) {
  std::error_code error;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  for (const auto& name : names) {
    for (const auto& entry : entries) {
      if (files::same_dos_name(files::dos_name_of(entry.filename()), name) && runnable(entry)) return entry;
    }
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> hand_over_entries_of_host() {
  auto& host = host::current();
  host.present();
  auto entries = host.handover_environment();
  host.shutdown();
  return entries;
}

// The current environment with the hand-over entries put in (replacing
// entries of the same name).
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& extra) {
  std::vector<std::string> result;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const auto& [extra_name, value] : extra) replaced = replaced || extra_name == name;
    if (!replaced) result.emplace_back(text);
  }
  for (const auto& [name, value] : extra) result.push_back(name + "=" + value);
  return result;
}

}  // namespace

std::optional<fs::path> find_program(std::string_view dos_path) {
  const std::string_view name = files::last_component(dos_path);
  if (name.empty()) return std::nullopt;
  std::vector<std::string> names{std::string(name)};
  if (files::without_exe(name) != name) names.emplace_back(files::without_exe(name));

  // First the folder the name gives, then the folder of the running program
  // (where the installed programs live beside each other).
  try {
    const fs::path resolved = resolve_dos_path(dos_path);
    if (auto found = find_in_folder(resolved.parent_path().empty() ? fs::path(".") : resolved.parent_path(), names)) {
      return found;
    }
  } catch (const FatalError&) {
    // The named folder does not exist: only the program's own folder is left.
  }
  return find_in_folder(program_folder(), names);
}

std::vector<std::string> shell_arguments(std::string_view command, const char* comspec) {
  std::string interpreter = comspec && *comspec ? comspec : "/bin/sh";
  const bool dos_interpreter =
      ends_with_ignoring_case(interpreter, "COMMAND.COM") || ends_with_ignoring_case(interpreter, "CMD.EXE");
  return {interpreter, dos_interpreter ? "/C" : "-c", cp437_to_utf8(command)};
}

void run_shell(std::string_view command) {
  auto arguments = shell_arguments(command, std::getenv("COMSPEC"));
  auto argv = null_terminated(arguments);
  std::fflush(nullptr);
  pid_t child = 0;
  // posix_spawnp: a COMSPEC without a folder is looked up on PATH.
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) fail(message::file_not_found);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
}

void run_program(std::string_view path) {
  const auto executable = find_program(path);
  if (!executable) fail(message::file_not_found);

  close_all_files();
  // One of the installation's own programs runs on in this process and window.
  if (const Program* own = own_program_at(*executable)) throw ProgramSwitch{own};
  auto entries = hand_over_entries_of_host();
  // The next program goes on holding the installation folder.
  if (auto lock = pass_folder_lock_on()) entries.push_back(std::move(*lock));
  auto environment = environment_with(entries);
  std::vector<std::string> arguments{executable->string()};
  for (const auto& argument : program_arguments()) arguments.push_back(argument);
  auto argv = null_terminated(arguments);
  auto envp = null_terminated(environment);
  release_terminal_echo();
  std::fflush(nullptr);
  std::signal(SIGPIPE, SIG_DFL);  // ignored by this program's entry, not by the next program
  ::execve(argv[0], argv.data(), envp.data());
  std::signal(SIGPIPE, SIG_IGN);
  keep_folder_lock();
  // Only when the file could not be run after all; the host comes back up
  // for the report.
  fail(message::file_not_found);
}

}  // namespace svc
