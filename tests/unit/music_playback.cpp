// play_music against a speaker whose clock the test holds: when the call
// returns in the foreground and in the background.
#include <gtest/gtest.h>

#include <numeric>

#include "services/system.h"
#include "services/system/music.h"
#include "services/system/reset_parts.h"
#include "tests/unit/system_fake_host.h"

namespace {

constexpr const char* folk_song =
    "MB t120 o2 e4 a4 o3 c+4 o2 b8 g+8 a4 e4 e4 a3 o3 c+8 e8 c+8 o2 b2 o2 e4 a4 o3 c+4 o2 b8 g+8 a4 e4 e4 a3 o3 "
    "c+8 d8 o2 b8 a2 o3 e4 e4 f+4 e8 d8 c+4 o2 a4 b4 a4 e4 a4 a8 b8 o3 c+4 d8 o2 b8 a2 o3 d2 o2 a4 o3 d2 o2 a4 "
    "b4o3 d4 c+8 o2 b8 a2";

class PlayMusic : public system_test::WithFakeHost {
 protected:
  void TearDown() override {
    // The speaker's defaults and an empty buffer again for the next test, as after a hand-over.
    svc::reset_detail::reset_speaker_settings();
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

// A macro queued behind an earlier one that still sounds: in the background
// it goes on at once while both fit the buffer, and waits only for as many
// entries as do not; in the foreground it waits for both to end.
TEST_F(PlayMusic, AnEarlierMacroStillSoundingTakesOnlyItsRoomInTheBuffer) {
  struct Case {
    const char* name;
    std::string first, second;
    double wait;  // after the second
  };
  std::string notes_19 = "MB T120 L4";
  for (int i = 0; i < 19; ++i) notes_19 += " C";
  const Case cases[] = {
      {"both fit", "MB T120 L4 C D E", "MB C D E F G", 0},
      {"the first's notes sound on", "MB T120 L4 C D E", "MF C", 1.5 + 0.5},
      // 38 entries ahead, two more: the first note of the first must end.
      {"one note more than fits", notes_19, "MB C", 0.5},
      {"three notes more", notes_19, "MB C D E", 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    svc::play_music(c.first);
    const double start = log_->clock;
    svc::play_music(c.second);
    EXPECT_NEAR(log_->clock - start, c.wait, 1e-9);
    // Silent and empty again, as between programs.
    log_->clock = log_->speaker_busy_until;
    svc::reset_detail::reset_speaker_settings();
  }
}

TEST(ReturnWait, BackgroundAndForegroundByEntryCount) {
  std::vector<double> forty;
  for (int i = 1; i <= 40; ++i) forty.push_back(0.25 * i);
  EXPECT_DOUBLE_EQ(svc::music::return_wait(forty, false), 10.0);
  EXPECT_DOUBLE_EQ(svc::music::return_wait(forty, true), 0.5);  // entries 0 and 1 must end first
  const std::vector<double> thirty_eight(forty.begin(), forty.begin() + 38);
  EXPECT_DOUBLE_EQ(svc::music::return_wait(thirty_eight, true), 0.0);
  EXPECT_DOUBLE_EQ(svc::music::return_wait({}, true), 0.0);
  EXPECT_DOUBLE_EQ(svc::music::return_wait({}, false), 0.0);
}

}  // namespace
