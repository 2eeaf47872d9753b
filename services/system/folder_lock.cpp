#include "services/system/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace svc {
namespace {

namespace fs = std::filesystem;

struct HeldLock {
  int descriptor = -1;
  dev_t device = 0;
  ino_t inode = 0;
};

HeldLock& held() {
  static HeldLock lock;
  return lock;
}

bool is_file(int descriptor, const struct stat& file) {
  struct stat open_one {};
  return fstat(descriptor, &open_one) == 0 && open_one.st_dev == file.st_dev && open_one.st_ino == file.st_ino;
}

void close_at_exec(int descriptor, bool close) {
  const int flags = fcntl(descriptor, F_GETFD);
  if (flags >= 0) fcntl(descriptor, F_SETFD, close ? flags | FD_CLOEXEC : flags & ~FD_CLOEXEC);
}

// The lock that the program before this one passed on across its exec,
// where it is this folder's and still held: it stays this process's.
bool keep_passed_lock(const struct stat& lock_file) {
  const char* text = std::getenv(folder_lock_variable);
  if (!text || !*text) return false;
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (*end != '\0' || number < 0 || number > INT_MAX) return false;
  const int descriptor = static_cast<int>(number);
  // Taken again through the open file that holds it, a lock stays as it is;
  // one that another open file holds is refused.
  if (!is_file(descriptor, lock_file) || flock(descriptor, LOCK_EX | LOCK_NB) != 0) return false;
  close_at_exec(descriptor, true);
  held() = {descriptor, lock_file.st_dev, lock_file.st_ino};
  return true;
}

long holder_in(int descriptor) {
  char text[32] = {};
  const ssize_t got = pread(descriptor, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  const long number = std::strtol(text, nullptr, 10);
  return number > 0 ? number : 0;
}

void write_holder(int descriptor) {
  const std::string text = std::to_string(getpid()) + "\n";
  if (ftruncate(descriptor, 0) == 0 && pwrite(descriptor, text.data(), text.size(), 0) < 0) {
    // The number only helps to find the window; the lock holds without it.
  }
}

}  // namespace

std::optional<RunningPresentation> hold_folder(const fs::path& folder) {
  const std::string file = (folder / folder_lock_name).string();
  // Never through a link, and never waiting on a FIFO someone put there.
  const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int descriptor = open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
  const bool writable = descriptor >= 0;
  if (descriptor < 0) descriptor = open(file.c_str(), O_RDONLY | flags);
  if (descriptor < 0) return std::nullopt;  // a folder that takes no lock file is not guarded
  struct stat lock_file {};
  if (fstat(descriptor, &lock_file) != 0 || !S_ISREG(lock_file.st_mode)) {
    close(descriptor);
    return std::nullopt;
  }
  if ((held().descriptor >= 0 && is_file(held().descriptor, lock_file)) || keep_passed_lock(lock_file)) {
    close(descriptor);
    return std::nullopt;
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    release_folder();  // one process, one presentation
    held() = {descriptor, lock_file.st_dev, lock_file.st_ino};
    if (writable) write_holder(descriptor);
    return std::nullopt;
  }
  const int error = errno;
  RunningPresentation running{holder_in(descriptor)};
  close(descriptor);
  // A file system without locks guards nothing.
  if (error != EWOULDBLOCK) return std::nullopt;
  return running;
}

void release_folder() {
  if (held().descriptor >= 0) close(held().descriptor);
  held() = {};
}

std::optional<std::pair<std::string, std::string>> pass_folder_lock_on() {
  if (held().descriptor < 0) return std::nullopt;
  close_at_exec(held().descriptor, false);
  return std::pair<std::string, std::string>{folder_lock_variable, std::to_string(held().descriptor)};
}

void keep_folder_lock() {
  if (held().descriptor >= 0) close_at_exec(held().descriptor, true);
}

}  // namespace svc
