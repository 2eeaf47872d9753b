// Printer and serial devices opened as output files. ORVELANT_<DEVICE> may
// name a file (or a host device such as /dev/usb/lp0) that receives every
// byte at once, unchanged; without it, the bytes of one open..close are one
// printout, delivered when the device is closed.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "services/system.h"
#include "services/system/files_internal.h"

namespace svc::files {

bool write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

namespace {

class DeviceFile final : public OutputSink {
 public:
  explicit DeviceFile(int descriptor) : descriptor_(descriptor) {}
  ~DeviceFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  void write(std::string_view bytes) override {
    if (!write_all(descriptor_, bytes)) fail(message::device_io_error);
  }

  void close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR) fail(message::device_io_error);
  }

 private:
  int descriptor_;
};

class Printout final : public OutputSink {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  void close() override {
    if (closed_) return;
    closed_ = true;
    deliver_printout(bytes_);
  }

 private:
  std::string bytes_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<OutputSink> open_device(const std::string& device) {
  const std::string variable = "ORVELANT_" + device;
  const char* target = std::getenv(variable.c_str());
  if (target == nullptr || *target == '\0') return std::make_unique<Printout>();

  const int descriptor = ::open(target, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) fail(message::device_unavailable);
  return std::make_unique<DeviceFile>(descriptor);
}

}  // namespace svc::files
