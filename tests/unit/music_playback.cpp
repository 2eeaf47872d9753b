// play_music against a speaker whose clock the test holds: when the call
// returns in the foreground and in the background.
#include <gtest/gtest.h>

#include <numeric>

#include "services/system.h"
#include "services/system/music.h"
#include "tests/unit/system_fake_host.h"

namespace {

constexpr const char* folk_song =
    "MB t120 o2 e4 a4 o3 c+4 o2 b8 g+8 a4 e4 e4 a3 o3 c+8 e8 c+8 o2 b2 o2 e4 a4 o3 c+4 o2 b8 g+8 a4 e4 e4 a3 o3 "
    "c+8 d8 o2 b8 a2 o3 e4 e4 f+4 e8 d8 c+4 o2 a4 b4 a4 e4 a4 a8 b8 o3 c+4 d8 o2 b8 a2 o3 d2 o2 a4 o3 d2 o2 a4 "
    "b4o3 d4 c+8 o2 b8 a2";

class PlayMusic : public system_test::WithFakeHost {
 protected:
  void TearDown() override {
    svc::play_music("MF MN T120 O2 L4");  // the speaker's defaults again for the next test
    WithFakeHost::TearDown();
  }
  double sum_of_durations(std::size_t from, std::size_t to) const {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += log_->tones[i].duration;
    return sum;
  }
};

TEST_F(PlayMusic, TheSongReturnsWhenItsLastNineteenNotesFitTheBuffer) {
  const double start = log_->clock;
  svc::play_music(folk_song);
  ASSERT_EQ(log_->tones.size(), 104u);
  ASSERT_EQ(log_->tone_starts.size(), 1u);  // all tones went to the speaker at once
  const double returned_after = log_->clock - start;
  // 33 notes have begun (the first 66 entries are over), 19 notes = 38 entries sound on.
  EXPECT_NEAR(returned_after, 14.8333, 1e-3);
  EXPECT_NEAR(returned_after, sum_of_durations(0, 66), 1e-9);
  EXPECT_NEAR(sum_of_durations(66, 104), 24.8333 - 14.8333, 1e-3);
}

TEST_F(PlayMusic, ForegroundReturnsWhenAllHasSounded) {
  const double start = log_->clock;
  svc::play_music("MF T120 O2 C4 D8 P4");
  EXPECT_NEAR(log_->clock - start, 0.5 + 0.25 + 0.5, 1e-9);
  EXPECT_EQ(log_->tones.size(), 5u);
}

TEST_F(PlayMusic, BackgroundReturnsAtOnceWhenEverythingFits) {
  // 19 notes are 38 entries: all fit.
  std::string nineteen = "MB";
  for (int i = 0; i < 19; ++i) nineteen += " C";
  const double start = log_->clock;
  svc::play_music(nineteen);
  EXPECT_EQ(log_->clock, start);
  EXPECT_TRUE(log_->waits.empty());
  // One more note: its two entries wait for the first note (0.5 s).
  log_->speaker_busy_until = 0;
  svc::play_music(nineteen + " C");
  EXPECT_NEAR(log_->clock - start, 0.5, 1e-9);
}

TEST_F(PlayMusic, WaitCountsFromWhereTheSpeakerStartsTheTones) {
  // The speaker still has 2 s of earlier tones: the song begins after them.
  log_->speaker_busy_until = log_->clock + 2;
  const double start = log_->clock;
  svc::play_music(folk_song);
  EXPECT_NEAR(log_->clock - start, 2 + 14.8333, 1e-3);
}

TEST_F(PlayMusic, WaitEndsAcrossMidnight) {
  // Called one second before midnight with the speaker busy until one second
  // after it: the song starts at 00:00:01 and the call still waits for it.
  log_->clock = 86399;
  log_->speaker_busy_until = 86401;
  svc::play_music(folk_song);
  ASSERT_EQ(log_->waits.size(), 1u);
  EXPECT_NEAR(log_->waits[0], 2 + 14.8333, 1e-3);
}

TEST_F(PlayMusic, WaitEndsWhenMidnightPassesBetweenQueueingAndReadingBack) {
  // The song is queued half a millisecond before midnight, and reading the
  // clock back takes a millisecond: the call waits for the song, not a day.
  log_->clock = 86400 - 0.0005;
  log_->reading_cost = 0.001;
  svc::play_music(folk_song);
  ASSERT_EQ(log_->waits.size(), 1u);
  EXPECT_NEAR(log_->waits[0], 14.8333 - 0.001, 1e-3);
}

TEST_F(PlayMusic, MalformedMacroSoundsNothing) {
  EXPECT_EQ(system_test::failure_of([] { svc::play_music("MB C D Q"); }), svc::message::illegal_call);
  EXPECT_TRUE(log_->tones.empty());
}

TEST(ReturnDelay, BackgroundAndForegroundByEntryCount) {
  const std::vector<svc::host::Tone> forty(40, svc::host::Tone{440, 0.25});
  EXPECT_DOUBLE_EQ(svc::music::return_delay(forty, false), 10.0);
  EXPECT_DOUBLE_EQ(svc::music::return_delay(forty, true), 0.5);  // entries 0 and 1 must end first
  const std::vector<svc::host::Tone> thirty_eight(38, svc::host::Tone{440, 0.25});
  EXPECT_DOUBLE_EQ(svc::music::return_delay(thirty_eight, true), 0.0);
  EXPECT_DOUBLE_EQ(svc::music::return_delay({}, true), 0.0);
}

}  // namespace
