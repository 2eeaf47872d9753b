// statement(): a failure ends the program, or in skip-on-error mode leaves
// out exactly the rest of the failing statement.
#include <gtest/gtest.h>

#include <string>

#include "services/system.h"
#include "tests/unit/unit_fixture.h"

namespace {

class SkipMode : public ::testing::Test {
 protected:
  void TearDown() override { svc::set_skip_on_error(false); }
};

// Three statements; the second fails in its middle.
std::string run_three_statements() {
  std::string done;
  svc::statement([&] { done += "1"; });
  svc::statement([&] {
    done += "2a";
    svc::fail(svc::message::device_timeout);
    done += "2b";
  });
  svc::statement([&] { done += "3"; });
  return done;
}

TEST_F(SkipMode, OffAFailureGoesOnToTheProgramsEnd) {
  EXPECT_FALSE(svc::skip_on_error());
  EXPECT_EQ(unit_test::failure_of(run_three_statements), svc::message::device_timeout);
}

TEST_F(SkipMode, OnTheRestOfTheFailingStatementIsLeftOut) {
  svc::set_skip_on_error(true);
  EXPECT_EQ(run_three_statements(), "12a3");
  EXPECT_TRUE(svc::skip_on_error());
}

TEST_F(SkipMode, OtherWaysOfEndingPassThrough) {
  svc::set_skip_on_error(true);
  EXPECT_THROW(svc::statement([] { throw svc::ProgramEnd{}; }), svc::ProgramEnd);
}

TEST(Fail, CarriesTheMessageBytes) {
  try {
    svc::fail(svc::message::illegal_call);
  } catch (const svc::FatalError& error) {
    EXPECT_EQ(error.message(), "Funktionsaufruf unzul\x84ssig");
    EXPECT_STREQ(error.what(), "Funktionsaufruf unzul\x84ssig");
  }
}

}  // namespace
