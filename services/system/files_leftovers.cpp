// The temporary files of output files, and the leftovers of writers that were
// killed before their rename. A leftover must never stand in the way: the
// first output file a program opens in a folder removes those whose writer is
// gone.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <set>
#include <system_error>
#include <utility>

#include "hosts/interface/program_state.h"
#include "services/system/files_internal.h"
#include "services/system/reset_parts.h"

namespace svc::files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view part_marker = ".part-";

// The folders (device and inode) already swept in this program's run.
std::set<std::pair<dev_t, ino_t>> swept_folders;

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id of a temporary name ".NAME.part-<pid>-<n>";
// nullopt for any other name.
std::optional<long> writer_of(std::string_view name) {
  if (name.empty() || name.front() != '.') return std::nullopt;
  const std::size_t marker = name.rfind(part_marker);
  if (marker == std::string_view::npos || marker < 2) return std::nullopt;  // no NAME between dot and marker
  const std::string_view numbers = name.substr(marker + part_marker.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = numbers.substr(0, dash);
  if (!all_digits(pid) || !all_digits(numbers.substr(dash + 1))) return std::nullopt;
  long value = 0;
  const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  if (error != std::errc() || end != pid.data() + pid.size()) return -1;  // too long for any process id
  return value;
}

bool older_than_this_program(const struct stat& file) {
  const timespec started = program_start_time();
  return file.st_mtim.tv_sec < started.tv_sec ||
         (file.st_mtim.tv_sec == started.tv_sec && file.st_mtim.tv_nsec < started.tv_nsec);
}

// The sweep runs before this program opens an output file in the folder, so
// a leftover with this process's id is not one of its own: it stems from an
// earlier program with the same id (a fresh PID namespace, a browser). A
// live process of another id may be a newcomer that got a dead writer's id;
// a file older than this program cannot be one it is still writing.
bool writer_gone(long pid, const struct stat& file) {
  if (pid == ::getpid()) return true;
  if (pid <= 0 || pid > static_cast<long>(static_cast<pid_t>(~0u >> 1))) return true;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
  return older_than_this_program(file);
}

void remove_leftovers(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::optional<long> pid = writer_of(it->path().filename().string());
    if (!pid) continue;
    struct stat file {};
    if (::lstat(it->path().c_str(), &file) != 0 || !S_ISREG(file.st_mode)) continue;
    if (writer_gone(*pid, file)) ::unlink(it->path().c_str());
  }
}

}  // namespace

fs::path temporary_name(const fs::path& target, unsigned number) {
  return target.parent_path() / ("." + target.filename().string() + std::string(part_marker) +
                                 std::to_string(::getpid()) + "-" + std::to_string(number));
}

void remove_leftovers_once(const fs::path& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return;
  if (swept_folders.insert({status.st_dev, status.st_ino}).second) remove_leftovers(folder);
}

}  // namespace svc::files

namespace svc {
void reset_detail::forget_swept_folders() { files::swept_folders.clear(); }
}  // namespace svc
