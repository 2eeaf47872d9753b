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

std::string_view creation_failure(int error) {
  return (error == ENOSPC || error == EDQUOT) ? message::disk_full : message::path_not_found;
}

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
    std::error_code error;
    fs::rename(temporary_, target_, error);
    if (error) {
      remove_temporary();
      fail(message::path_not_found);
    }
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

std::unique_ptr<OutputSink> open_replacing_file(const fs::path& target) {
  std::error_code error;
  if (fs::is_directory(target, error) || !fs::is_directory(target.parent_path(), error))
    fail(message::path_not_found);

  // A hidden name beside the target, so the rename stays on one file system.
  static unsigned counter = 0;
  const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".part-" +
                                                     std::to_string(::getpid()) + "-" + std::to_string(++counter));
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) fail(creation_failure(errno));
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    ::close(descriptor);
    fs::remove(temporary, error);
    fail(message::disk_full);
  }
  return std::make_unique<ReplacingFile>(target, temporary, file);
}

}  // namespace svc::files
