/*
 * Holds the queued tones in order of their starts, which ToneSchedule works out, until they have
 * sounded. sounded_until logs and drops those that have ended; cut settles the whole queue at one
 * moment.
 */
#include "hosts/headless/headless_tone_log.h"

#include <cmath>

namespace svc::host {

double HeadlessToneLog::queue(std::span<const Tone> tones, double now_s) {
  const double first =
      schedule_.queue(tones, now_s, [&](double start_s, const Tone& tone) { queued_.push_back({start_s, tone}); });
  sounded_until(now_s);
  return first;
}

void HeadlessToneLog::sounded_until(double now_s) {
  bool wrote = false;
  while (!queued_.empty() && queued_.front().start_s + queued_.front().tone.duration <= now_s) {
    const Queued& sounded = queued_.front();
    write(sounded.start_s, sounded.tone.frequency, sounded.tone.duration);
    queued_.pop_front();
    wrote = true;
  }
  if (wrote && log_) std::fflush(log_);
}

void HeadlessToneLog::cut(double now_s) {
  for (const Queued& queued : queued_) {
    // Starts rise along the queue, so nothing behind this tone has begun either.
    if (!(queued.start_s < now_s)) break;
    const double end = queued.start_s + queued.tone.duration;
    // A tone of 1 s begun at 2 s and cut at 2.4 s is logged with 0.4 s.
    write(queued.start_s, queued.tone.frequency, end > now_s ? now_s - queued.start_s : queued.tone.duration);
  }
  if (log_) std::fflush(log_);
  queued_.clear();
  schedule_.cut(now_s);
}

void HeadlessToneLog::write(double start_s, double frequency, double duration) {
  if (log_) std::fprintf(log_, "%.6f,%.2f,%.6f\n", start_s, frequency, duration);
}

}  // namespace svc::host
