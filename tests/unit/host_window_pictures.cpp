// When the window gets the picture: at the program's waits once it is whole
// (at most once a refresh, the answer to a key at once), between the waits
// only after a change has waited a refresh, and again after a send that
// failed, not only at the next change.
#include <gtest/gtest.h>

#include <chrono>

#include "hosts/window/window_pictures.h"

namespace svc::host {
namespace {

using namespace std::chrono_literals;
using Clock = WindowPictures::Clock;

constexpr auto never = Clock::time_point::max();
const Clock::time_point t0 = Clock::time_point{} + 10s;

// One picture shown at t0 with generation 1, the refresh 16 ms.
WindowPictures after_first_picture() {
  WindowPictures pictures;
  pictures.set_refresh(16ms);
  pictures.shown(1, t0);
  return pictures;
}

TEST(WindowPictures, NothingIsDueWhileThePictureIsTheOneShown) {
  WindowPictures pictures = after_first_picture();
  EXPECT_EQ(pictures.due_at_wait(1), never);
  EXPECT_FALSE(pictures.overdue(1, t0 + 100ms));
}

// A program that draws in steps and calls the host between them (the
// viewer's rewrite polls after every row): the steps do not go out one by
// one, the wait after the last does.
TEST(WindowPictures, AChangeGoesOutAtTheWaitNotWhileTheProgramDraws) {
  WindowPictures pictures = after_first_picture();
  const auto drawn = t0 + 100ms;
  for (int step = 0; step < 17; ++step)
    EXPECT_FALSE(pictures.overdue(2 + step, drawn + step * 100us)) << "step " << step;
  EXPECT_LE(pictures.due_at_wait(18), drawn + 2ms);
  // Once it has waited a refresh since it was first seen it goes out anyway.
  EXPECT_TRUE(pictures.overdue(19, drawn + 17ms));
}

// At a wait pictures go out at most once a refresh, except the answer to a key.
TEST(WindowPictures, PacedByTheRefreshExceptTheAnswerToAKey) {
  struct Case {
    const char* name;
    bool key_taken;
    Clock::time_point due;
  };
  const Case cases[] = {
      {"a change of its own (the shimmer)", false, t0 + 16ms},
      {"the answer to a key", true, Clock::time_point::min()},
  };
  for (const Case& c : cases) {
    WindowPictures pictures = after_first_picture();
    if (c.key_taken) pictures.key_taken();
    EXPECT_EQ(pictures.due_at_wait(2), c.due) << c.name;
    EXPECT_EQ(pictures.answering_key(), c.key_taken) << c.name;
    pictures.shown(2, t0 + 4ms);
    EXPECT_FALSE(pictures.answering_key()) << c.name;
    EXPECT_EQ(pictures.due_at_wait(2), never) << c.name;
  }
}

// A send that failed (no window surface to draw into) leaves the picture
// due: it is tried again a refresh later, at a wait or between waits.
TEST(WindowPictures, APictureNotSentStaysDue) {
  WindowPictures pictures = after_first_picture();
  pictures.not_shown(t0 + 100ms);
  EXPECT_EQ(pictures.due_at_wait(2), t0 + 116ms);
  EXPECT_FALSE(pictures.overdue(2, t0 + 101ms));
  EXPECT_FALSE(pictures.overdue(2, t0 + 115ms));
  EXPECT_TRUE(pictures.overdue(2, t0 + 118ms));  // and a refresh after it was first seen
  pictures.shown(2, t0 + 118ms);
  EXPECT_EQ(pictures.due_at_wait(2), never);
}

// Between waits too: a change that has waited a refresh and could not be
// sent is tried again a refresh after the failure, not at every poll.
TEST(WindowPictures, APictureNotSentBetweenWaitsIsTriedAgainARefreshLater) {
  WindowPictures pictures = after_first_picture();
  EXPECT_FALSE(pictures.overdue(2, t0 + 100ms));  // first seen
  ASSERT_TRUE(pictures.overdue(2, t0 + 117ms));   // has waited a refresh
  pictures.not_shown(t0 + 117ms);
  EXPECT_FALSE(pictures.overdue(2, t0 + 118ms));
  EXPECT_FALSE(pictures.overdue(2, t0 + 132ms));
  EXPECT_TRUE(pictures.overdue(2, t0 + 133ms));
}

// A picture that differed in nothing is recorded as shown but does not
// count as one sent: the next change is not held back by it.
TEST(WindowPictures, AnUnchangedPictureIsNoSend) {
  WindowPictures pictures = after_first_picture();
  pictures.unchanged(2);
  EXPECT_EQ(pictures.due_at_wait(2), never);
  EXPECT_EQ(pictures.due_at_wait(3), t0 + 16ms);
}

// A window opened, exposed or resized: the whole picture goes out at the
// next wait, even with nothing drawn.
TEST(WindowPictures, ARedrawIsDueWithoutAChange) {
  WindowPictures pictures = after_first_picture();
  pictures.redraw_all();
  EXPECT_EQ(pictures.due_at_wait(1), t0 + 16ms);
  pictures.shown(1, t0 + 20ms);
  EXPECT_EQ(pictures.due_at_wait(1), never);
}

}  // namespace
}  // namespace svc::host
