#include "key_answers.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "hosts/interface/local_clock.h"
#include "services/system/clock.h"

namespace orvelant_test {
namespace {

using namespace std::chrono_literals;

double epoch_seconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The time in a timing line ("pelix: presented in 0,0-639,199 at 1798121279256673 us"), in seconds since the epoch.
double seconds_of(const std::string& line) {
  const auto at = line.rfind(" at ");
  return at == std::string::npos ? 0 : static_cast<double>(std::atoll(line.c_str() + at + 4)) / 1e6;
}

std::chrono::duration<double> tick_length() { return std::chrono::duration<double>(svc::clock_tick_seconds); }

// The first clock tick (on the programs' local clock) after `epoch` seconds.
double next_tick_after(double epoch) {
  // Local time runs the epoch's seconds shifted by the time zone's offset.
  const double offset = svc::host::local_seconds_of_day() - std::fmod(epoch_seconds(), svc::seconds_per_day);
  const double local = std::fmod(epoch + offset, svc::seconds_per_day);
  return epoch + svc::seconds_to_next_tick(local);
}

}  // namespace

std::optional<ScreenBox> changed_box(const std::string& line) {
  const auto in = line.find(" in ");
  ScreenBox box;
  if (in == std::string::npos ||
      std::sscanf(line.c_str() + in + 4, "%d,%d-%d,%d", &box.x0, &box.y0, &box.x1, &box.y1) != 4)
    return std::nullopt;
  return box;
}

std::optional<KeyAnswer> answer_to_key(XSession& x, const WindowProgram& run, unsigned long keysym,
                                       milliseconds patience) {
  // Past the shimmer's picture of the tick too, which comes about a millisecond after it.
  const double left = svc::seconds_to_next_tick(svc::host::local_seconds_of_day());
  std::this_thread::sleep_for(std::chrono::duration<double>(left) + 5ms);
  const std::size_t seen = run.err_lines().size();
  const double pressed = static_cast<double>(x.press(keysym)) / 1e6;
  // A picture sent before the key (the tick's shimmer, late) is no answer.
  std::optional<std::size_t> first;
  for (std::size_t after = seen;; after = *first + 1) {
    first = run.wait_for_line(": presented", after, patience);
    if (!first) return std::nullopt;
    if (seconds_of(run.err_lines()[*first]) >= pressed) break;
  }
  const double end = next_tick_after(seconds_of(run.err_lines()[*first]));
  // Pictures drawn by then are sent by then, well before this much later.
  std::this_thread::sleep_until(std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(end))) + 50ms);
  KeyAnswer answer;
  const auto lines = run.err_lines();
  std::size_t after = lines.size();
  for (std::size_t i = *first; i < lines.size(); ++i) {
    if (lines[i].find(": presented") == std::string::npos) continue;
    const double at = seconds_of(lines[i]);
    if (at >= end) {
      after = i;
      break;
    }
    ++answer.pictures;
    answer.final_ms = (at - pressed) * 1000;
    answer.changed.push_back(changed_box(lines[i]).value_or(ScreenBox{}));
  }
  if (after == lines.size()) {
    const auto next = run.wait_for_line(": presented", lines.size(),
                                        std::chrono::duration_cast<milliseconds>(2 * tick_length()));
    if (next) after = *next;
  }
  if (after < run.err_lines().size()) answer.changed_after = changed_box(run.err_lines()[after]);
  return answer;
}

}  // namespace orvelant_test
