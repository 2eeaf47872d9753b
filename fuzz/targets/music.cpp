// The music macro parser: the input is a macro for play_music. It is either
// refused as an illegal function call or gives tones and silences of finite,
// non-negative frequency and length, and a finite time until play_music
// would return.
#include <cmath>
#include <vector>

#include "fuzz/targets/fuzz_support.h"
#include "services/system.h"
#include "services/system/music.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  svc::music::Settings settings;
  try {
    const auto entries = svc::music::parse_macro(fuzz::bytes_of(data, size), settings);
    for (const auto& entry : entries) {
      fuzz::require(std::isfinite(entry.frequency) && entry.frequency >= 0, "a tone of no real frequency");
      fuzz::require(std::isfinite(entry.duration) && entry.duration >= 0, "a tone of no real length");
    }
    std::vector<double> ends;
    double end = 0;
    for (const auto& entry : entries) ends.push_back(end += entry.duration);
    fuzz::require(std::isfinite(svc::music::return_wait(ends, settings.background)), "no end to the wait");
  } catch (const svc::FatalError&) {
  }
  return 0;
}
