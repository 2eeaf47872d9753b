// The number form of write_line and its way back through read_item.
#include <cmath>
#include <limits>

#include "tests/unit/files_fixture.h"

namespace {

using files_test::failure_of;
namespace fs = files_test::fs;

struct Case {
  double value;
  const char* text;
};

TEST(NumberText, ShortestSinglePrecisionForm) {
  const Case cases[] = {
      {1, " 1 "},
      {-1, "-1 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {2.5, " 2.5 "},
      {-2.5, "-2.5 "},
      {0.5, " .5 "},
      {-0.5, "-.5 "},
      {0.1, " .1 "},
      {1.1, " 1.1 "},
      {100000, " 100000 "},
      {65535, " 65535 "},
      {1234567, " 1234567 "},
      {9999999, " 9999999 "},
      // Whole numbers up to 2^24 keep every digit: single precision holds them exactly.
      {1e7, " 10000000 "},
      {-1e7, "-10000000 "},
      {12345678, " 12345678 "},
      {-12345678, "-12345678 "},
      {16777216, " 16777216 "},
      {-16777216, "-16777216 "},
      // Beyond, the fewest digits that read back as the same value, with an
      // exponent, where that is shorter than all the digits.
      {2e7, " 2E+07 "},
      {-2e7, "-2E+07 "},
      {16777218, " 16777218 "},        // 1.6777218E+07 would be longer
      {123456789, " 123456792 "},      // the value single precision holds
      {1073741824, " 1073741824 "},
      {2147483648, " 2147483648 "},
      {1e10, " 1E+10 "},
      {1e11, " 1E+11 "},               // held as 99999997952
      {1.5e12, " 1.5E+12 "},
      {1e20, " 1E+20 "},
      {-1e20, "-1E+20 "},
      {3.4e38, " 3.4E+38 "},
      {3.4028234663852886e38, " 3.4028235E+38 "},  // the largest single-precision value
      {1234567.5, " 1234568 "},           // a fraction keeps seven digits
      {1.0 / 3.0, " .3333333 "},
      {3.14159265358979, " 3.141593 "},
      {0.001, " .001 "},
      {0.0000001, " .0000001 "},
      {0.0001234, " .0001234 "},
      {0.00001234, " 1.234E-05 "},  // eight digit places
      {1.234567e-5, " 1.234567E-05 "},
      {1e-8, " 1E-08 "},
      {1.5e-10, " 1.5E-10 "},
      {16777217, " 16777216 "},  // beyond single precision: the value it holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(svc::number_text(c.value), c.text);
  }
}

TEST(NumberText, NonFiniteValuesAreRefused) {
  for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN(), 1e39}) {
    EXPECT_EQ(failure_of([&] { svc::number_text(value); }), svc::message::illegal_call) << value;
  }
}

class NumberRoundTrip : public files_test::TempFolder {};

TEST_F(NumberRoundTrip, WrittenNumbersAndTextsReadBackUnchanged) {
  const double numbers[] = {1,       -1,       0,         2.5,        0.5,    -0.5,   100000,    1e7,
                            12345678, -16777216, 16777218, 123456789, 2147483648, 1e20, -1.5e30, 3.4e38,
                            3.4028234663852886e38, 0.1, 1.1, 123.456, -7.25e-9, 1.0 / 3.0};
  const char* texts[] = {"EST", "", "  Drei Wörter  ", "Komma, drinnen"};
  svc::open_file("R.TXT", svc::FileMode::output, 5);
  for (double n : numbers) svc::write_line(5, n);
  for (const char* t : texts) svc::write_line(5, "\"" + std::string(t) + "\"");
  svc::close_file(5);

  svc::open_file("R.TXT", svc::FileMode::input, 2);
  for (double n : numbers) {
    float value = -1;
    svc::read_item(2, value);
    // Whole numbers come back exactly, these fractions too; a third keeps its seven digits.
    EXPECT_NEAR(value, static_cast<float>(n), std::fabs(static_cast<float>(n)) * 1e-7) << n;
    if (n != 1.0 / 3.0) {
      EXPECT_EQ(value, static_cast<float>(n)) << n;
    }
  }
  for (const char* t : texts) {
    std::string item;
    svc::read_item(2, item);
    EXPECT_EQ(item, t);
  }
  EXPECT_TRUE(svc::at_end(2));
}

}  // namespace
