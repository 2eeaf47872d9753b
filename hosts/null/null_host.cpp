/*
 * Keeps time as a plain counter that polls, clock readings and waits push forward, while nothing
 * sleeps, draws or sounds. The same calls therefore see the same times in every run.
 */
#include "hosts/null/null_host.h"

#include "services/system/clock.h"

namespace svc::host {
namespace {

constexpr double start_of_day = 10 * 3600.0;
constexpr double cost = 0.001;  // one poll or clock reading

class NullHost final : public Host {
 public:
  void poll() override { advance(cost); }
  double now() override {
    advance(cost);
    return time_;
  }
  void wait(double seconds) override {
    if (seconds > 0) advance(seconds);
  }
  // The tones are dropped and reported as starting at once.
  double queue_tones(std::span<const Tone>) override { return time_; }
  void present() override {}
  std::vector<std::pair<std::string, std::string>> handover_environment() override { return {}; }
  void next_program() override {}
  void shutdown() override {}

 private:
  void advance(double seconds) {
    time_ += seconds;
    // One subtraction is enough only while a single step is no longer than a day.
    if (time_ >= seconds_per_day) time_ -= seconds_per_day;
  }
  double time_ = start_of_day;
};

}  // namespace

std::unique_ptr<Host> make_null_host() { return std::make_unique<NullHost>(); }

void use_null_host() { install(make_null_host()); }

}  // namespace svc::host
