// play_music: hands all tones of a macro to the speaker at once and holds the
// caller for as long as the speaker's buffer would have, counting what
// earlier macros left in it.
#include <deque>

#include "hosts/interface/host.h"
#include "services/system.h"
#include "services/system/clock.h"
#include "services/system/music.h"
#include "services/system/reset_parts.h"

namespace svc {
namespace {

// b - a on the clock of the day, taken the short way round midnight.
double day_difference(double a, double b) {
  double d = b - a;
  if (d < -seconds_per_day / 2) d += seconds_per_day;
  if (d >= seconds_per_day / 2) d -= seconds_per_day;
  return d;
}

music::Settings& speaker_settings() {
  static music::Settings settings;
  return settings;
}

// When each entry handed to the speaker ends, on the clock of the day; those
// over are dropped at the next macro.
std::deque<double>& buffered_entry_ends() {
  static std::deque<double> ends;
  return ends;
}

}  // namespace

// A hand-over silences the speaker, so the next program finds its buffer empty.
void reset_detail::reset_speaker_settings() {
  speaker_settings() = music::Settings{};
  buffered_entry_ends().clear();
}

void play_music(std::string_view macro) {
  const auto entries = music::parse_macro(macro, speaker_settings());
  if (entries.empty()) return;
  auto& speaker = host::current();
  // The speaker's clock is the time of day: every end is measured from now
  // the short way round, so a song begun before midnight still waits.
  double end = speaker.queue_tones(entries);
  std::deque<double>& ends = buffered_entry_ends();
  for (const host::Tone& entry : entries) {
    end += entry.duration;
    ends.push_back(end);
  }
  const double now = speaker.now();
  while (!ends.empty() && day_difference(now, ends.front()) <= 0) ends.pop_front();
  std::vector<double> from_now;
  for (double entry_end : ends) from_now.push_back(day_difference(now, entry_end));
  const double wait = music::return_wait(from_now, speaker_settings().background);
  if (wait > 0) speaker.wait(wait);
}

}  // namespace svc
