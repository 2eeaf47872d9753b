// Printer and serial devices opened as output files. ORVELANT_<DEVICE> may
// name a file (or a host device such as /dev/usb/lp0) that receives every
// byte at once, unchanged; without it, the bytes of one open..close are one
// printout, delivered when the device is closed.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "hosts/interface/host.h"
#include "services/system.h"
#include "services/system/files_internal.h"

namespace svc::files {

using Clock = std::chrono::steady_clock;

int milliseconds_until(Clock::time_point deadline) {
  if (deadline == Clock::time_point::max()) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1'000'000));
}

void check_stop() {
  if (host::created()) host::current().check_stop();
}

int poll_until(pollfd* descriptors, unsigned count, Clock::time_point deadline) {
  const int interval = static_cast<int>(stop_check_interval.count());
  for (;;) {
    check_stop();
    const int left = milliseconds_until(deadline);
    const int slice = left < 0 || left > interval ? interval : left;
    const int ready = ::poll(descriptors, count, slice);
    if (ready > 0) return ready;
    if (ready < 0 && errno != EINTR) return -1;
    if (ready == 0 && slice == left) return 0;  // the rest up to the deadline is waited
  }
}

Written write_before(int descriptor, std::string_view bytes, Clock::time_point& deadline, Clock::duration patience) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      if (patience > Clock::duration::zero()) deadline = Clock::now() + patience;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return Written::refused;
    // Full: wait for room, but not past the deadline.
    pollfd room{descriptor, POLLOUT, 0};
    const int ready = poll_until(&room, 1, deadline);
    if (ready == 0) return Written::timed_out;
    if (ready < 0) return Written::refused;
  }
  return Written::all;
}

bool write_all(int descriptor, std::string_view bytes) {
  Clock::time_point never = Clock::time_point::max();
  return write_before(descriptor, bytes, never) == Written::all;
}

namespace {

class DeviceFile final : public OutputSink {
 public:
  DeviceFile(int descriptor, std::string target)
      : descriptor_(descriptor), target_(std::move(target)), deadline_(Clock::now() + printer_time_limit) {}
  ~DeviceFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  // A failed write is an error of the line, not a signal: SIGPIPE is ignored
  // by the program's entry, so a reader gone away gives EPIPE here. A slow
  // printer that goes on taking bytes is given the time it needs.
  void write(std::string_view bytes) override {
    switch (write_before(descriptor_, bytes, deadline_, printer_time_limit)) {
      case Written::all: return;
      case Written::timed_out: fail(message::device_timeout);
      case Written::refused: fail(message::device_io_error);
    }
  }

  void close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (descriptor < 0) return;
    if (::close(descriptor) != 0 && errno != EINTR) fail(message::device_io_error);
    host::current().announce("Ausdruck gesendet an " + target_, target_);
  }

  bool skips_failed_writes() const override { return true; }

 private:
  int descriptor_;
  std::string target_;          // the file or device ORVELANT_<DEVICE> names
  Clock::time_point deadline_;  // printer_time_limit after the last bytes taken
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

  // Without blocking: a FIFO without a reader fails at once (ENXIO), and a
  // serial line does not wait for its carrier.
  const int descriptor = ::open(target, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (descriptor < 0) fail(message::device_unavailable);
  return std::make_unique<DeviceFile>(descriptor, target);
}

}  // namespace svc::files
