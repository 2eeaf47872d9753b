// A host for the system service tests: its clock is a number the test sets,
// waits move it on, the speaker keeps what it is given, and keys come from a
// list the test fills (one key per poll).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hosts/interface/host.h"
#include "hosts/null/null_host.h"
#include "services/system.h"
#include "services/system/keyboard.h"
#include "tests/unit/unit_fixture.h"

namespace system_test {

struct FakeHostLog {
  double clock = 36000;  // 10:00:00; runs on past midnight, now() wraps
  double reading_cost = 0;  // seconds each now() moves the clock on, as a real clock moves between readings
  double speaker_busy_until = 0;
  std::vector<svc::host::Tone> tones;
  std::vector<double> tone_starts;  // the start time handed back for each queue_tones
  std::vector<double> waits;
  std::deque<std::string> keys_to_type;
  std::function<void()> on_poll;  // runs at every poll, before a key is typed
  std::vector<std::pair<std::string, std::string>> handover;
  int polls = 0, presents = 0, shutdowns = 0, program_switches = 0;
  // The names of the steps told, and "next program" at each switch.
  std::vector<std::string> steps;
};

class FakeHost : public svc::host::Host {
 public:
  explicit FakeHost(std::shared_ptr<FakeHostLog> log) : log_(std::move(log)) {}

  void poll() override {
    ++log_->polls;
    if (log_->on_poll) log_->on_poll();
    if (!log_->keys_to_type.empty()) {
      svc::keyboard::push(log_->keys_to_type.front());
      log_->keys_to_type.pop_front();
    }
  }
  // Seconds since midnight, so the reading falls back to 0 at midnight.
  double now() override {
    log_->clock += log_->reading_cost;
    return std::fmod(log_->clock, 86400.0);
  }
  void wait(double seconds) override {
    log_->waits.push_back(seconds);
    log_->clock += seconds;
  }
  double queue_tones(std::span<const svc::host::Tone> tones) override {
    const double start = std::max(log_->clock, log_->speaker_busy_until);
    double end = start;
    for (const auto& tone : tones) {
      log_->tones.push_back(tone);
      end += tone.duration;
    }
    log_->speaker_busy_until = end;
    log_->tone_starts.push_back(start);
    return std::fmod(start, 86400.0);
  }
  void present() override { ++log_->presents; }
  std::vector<std::pair<std::string, std::string>> handover_environment() override { return log_->handover; }
  void next_program() override {
    ++log_->program_switches;
    log_->steps.push_back("next program");
  }
  void tell_step(const svc::StepView& step) override { log_->steps.push_back(step.name); }
  void shutdown() override { ++log_->shutdowns; }

 private:
  std::shared_ptr<FakeHostLog> log_;
};

// Puts a fresh FakeHost in place for each test and the null host back after it.
class WithFakeHost : public ::testing::Test {
 protected:
  void SetUp() override {
    svc::keyboard::clear();
    svc::host::install(std::make_unique<FakeHost>(log_));
  }
  void TearDown() override {
    svc::keyboard::clear();
    svc::host::use_null_host();
  }
  std::shared_ptr<FakeHostLog> log_ = std::make_shared<FakeHostLog>();
};

using unit_test::failure_of;

}  // namespace system_test
