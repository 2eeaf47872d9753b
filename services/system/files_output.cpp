// Output files that replace their target only when closed.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "services/system.h"
#include "services/system/files_internal.h"

namespace svc::files {
namespace {

namespace fs = std::filesystem;

// Any of up to this many taken temporary names is passed over for the next.
constexpr unsigned temporary_name_tries = 100;

class ReplacingFile final : public OutputSink {
 public:
  ReplacingFile(fs::path target, fs::path temporary, std::FILE* file)
      : target_(std::move(target)), temporary_(std::move(temporary)), file_(file) {}

  ~ReplacingFile() override { discard(); }

  void write(std::string_view bytes) override {
    if (file_ == nullptr) fail(message::bad_file_mode);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      discard();
      fail(message::disk_full);
    }
  }

  void close() override {
    if (file_ == nullptr) return;
    std::FILE* file = file_;
    file_ = nullptr;
    const bool written = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
      remove_temporary();
      fail(message::disk_full);
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      const int error = errno;
      remove_temporary();
      fail(refused_write_message(error));
    }
    file_changed(target_);
  }

 private:
  void discard() {
    if (file_ != nullptr) {
      std::fclose(file_);
      file_ = nullptr;
      remove_temporary();
    }
  }

  void remove_temporary() {
    std::error_code ignored;
    fs::remove(temporary_, ignored);
  }

  fs::path target_;
  fs::path temporary_;
  std::FILE* file_;
};

}  // namespace

std::string_view refused_write_message(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return message::disk_full;
    case EACCES:
    case EPERM:
    case EROFS:
      return message::access_denied;
    default:
      return message::path_not_found;
  }
}

std::unique_ptr<OutputSink> open_replacing_file(const fs::path& target) {
  std::error_code error;
  if (fs::is_directory(target, error) || !fs::is_directory(target.parent_path(), error))
    fail(message::path_not_found);
  // The rename would replace a read-only file that a write may not change.
  if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT) fail(refused_write_message(errno));
  remove_leftovers_once(target.parent_path());

  // A hidden name beside the target, so the rename stays on one file system.
  static unsigned counter = 0;
  for (unsigned tries = 0; tries < temporary_name_tries; ++tries) {
    const fs::path temporary = temporary_name(target, ++counter);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EEXIST) continue;  // a live writer's, or one the sweep kept
    if (descriptor < 0) fail(refused_write_message(errno));
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
      ::close(descriptor);
      fs::remove(temporary, error);
      fail(message::disk_full);
    }
    return std::make_unique<ReplacingFile>(target, temporary, file);
  }
  fail(message::path_not_found);
}

}  // namespace svc::files
