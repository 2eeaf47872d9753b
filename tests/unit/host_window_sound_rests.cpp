// The window's speaker holds SDL's audio only while tones sound and a few
// seconds after: then the device closes, and the next tone opens it again
// and sounds. SDL's disk driver writes what the device plays into a file,
// which it starts anew at every open.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "hosts/window/audio.h"
#include "tests/unit/unit_fixture.h"

namespace {

using namespace std::chrono_literals;
using svc::host::Speaker;
using svc::host::Tone;

// The samples the disk driver has written, once there are at least `count`
// (the driver plays in real time; a loaded machine may take longer).
std::vector<std::int16_t> played(const unit_test::fs::path& file, std::size_t count) {
  std::string bytes;
  for (auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
    bytes = unit_test::read_bytes(file);
    if (bytes.size() >= count * sizeof(std::int16_t)) break;
    std::this_thread::sleep_for(20ms);
  }
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

// The square wave's frequency: its rising edges over the samples it sounds in.
double frequency_of(const std::vector<std::int16_t>& samples, int rate) {
  int rises = 0, sounding = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i] != 0) ++sounding;
    if (samples[i - 1] < 0 && samples[i] > 0) ++rises;
  }
  return sounding > 0 ? rises * static_cast<double>(rate) / sounding : 0;
}

TEST(WindowSound, TheDeviceClosesAfterASilenceAndTheNextToneOpensItAgain) {
  unit_test::ClearedVariables cleared{"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"};
  const unit_test::ScratchFolder folder("orvelant-sound");
  const auto file = folder / "played.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  constexpr int rate = 44100;  // the driver takes the rate asked for
  constexpr double length = 0.3;

  Speaker speaker;
  double now = 1000;  // the caller's clock
  for (const double frequency : {440.0, 880.0}) {
    SCOPED_TRACE(frequency);
    const Tone tone{frequency, length};
    // The tone starts at once: after a silence nothing is queued before it.
    EXPECT_EQ(speaker.queue({&tone, 1}, now), now);
    ASSERT_TRUE(speaker.is_open());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(speaker.rests_at(), now + length + Speaker::rest_seconds);

    const std::vector<std::int16_t> samples = played(file, static_cast<std::size_t>(length * rate));
    EXPECT_NEAR(frequency_of(samples, rate), frequency, frequency * 0.05);

    EXPECT_FALSE(speaker.rest(speaker.rests_at() - 0.01));
    EXPECT_TRUE(speaker.is_open());
    EXPECT_TRUE(speaker.rest(speaker.rests_at()));
    EXPECT_FALSE(speaker.is_open());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio and its threads are still there";
    EXPECT_TRUE(std::isinf(speaker.rests_at()));
    now += 10;
  }
}

// Without a device SDL's audio goes at once, the timing goes on, and the
// device is tried again only for a tone a rest later, with one warning in all.
TEST(WindowSound, ADeviceThatDoesNotOpenLeavesNothingOpenAndIsTriedAgainLater) {
  unit_test::ClearedVariables cleared{"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"};
  const unit_test::ScratchFolder folder("orvelant-sound");
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Speaker speaker;
  const Tone tone{440, 1};
  testing::internal::CaptureStderr();
  EXPECT_EQ(speaker.queue({&tone, 1}, 10), 10);
  EXPECT_FALSE(speaker.is_open());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(std::isinf(speaker.rests_at()));
  EXPECT_FALSE(speaker.rest(100));

  // A driver that works now is taken only once the rest has passed.
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", (folder / "played.raw").c_str(), 1);
  EXPECT_EQ(speaker.queue({&tone, 1}, 10.5), 11);  // after the one before, sounded or not
  EXPECT_FALSE(speaker.is_open());
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(speaker.queue({&tone, 1}, 10 + Speaker::rest_seconds), 10 + Speaker::rest_seconds);
  EXPECT_FALSE(speaker.is_open());
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  const double later = 10 + 2 * Speaker::rest_seconds;
  EXPECT_EQ(speaker.queue({&tone, 1}, later), later);
  EXPECT_TRUE(speaker.is_open());
  speaker.close();

  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
  EXPECT_NE(warnings.find("kein Ton"), std::string::npos) << warnings;
}

}  // namespace
