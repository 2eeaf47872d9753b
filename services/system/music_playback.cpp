// play_music: hands all tones of a macro to the speaker at once and holds the
// caller for as long as the speaker's buffer would have.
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
}  // namespace

void reset_detail::reset_speaker_settings() { speaker_settings() = music::Settings{}; }

void play_music(std::string_view macro) {
  const auto entries = music::parse_macro(macro, speaker_settings());
  if (entries.empty()) return;
  auto& speaker = host::current();
  const double first_start = speaker.queue_tones(entries);
  // The speaker's clock is the time of day: measure from the first tone's
  // start the short way round, so a song begun before midnight still waits.
  const double delay = music::return_delay(entries, speaker_settings().background);
  const double wait = delay - day_difference(first_start, speaker.now());
  if (wait > 0) speaker.wait(wait);
}

}  // namespace svc
