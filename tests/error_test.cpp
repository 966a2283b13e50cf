// Shared helpers: error chains, durations and quoting.
#include <gtest/gtest.h>

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/quote.h"

namespace {

using namespace zerone;

TEST(Error, WrapsAndUnwrapsToTheRootCause) {
  Error root = NewError("timeout");
  Error chain = Wrap(Wrap(root, "inner"), "outer");
  EXPECT_EQ(chain->Error(), "outer: inner: timeout");
  // Pointers are compared here, so RootCause must return the very object that was wrapped, not
  // another with equal text.
  EXPECT_EQ(RootCause(chain), root);
  EXPECT_EQ(RootCause(root), root);
  EXPECT_EQ(RootCause(nullptr), nullptr);
  EXPECT_TRUE(IsTimeout(chain));
  EXPECT_FALSE(IsTimeout(Wrap(NewError("dead end"), "timeout")));  // only the root counts
  EXPECT_EQ(ErrorText(nullptr), "<nil>");
}

// A duration counts nanoseconds in 64 bits, and the last two cases are its ends: the magnitude
// 9223372036854775808 fits only with the minus sign. Digits may be missing on one side of the
// point.
TEST(Duration, ParsesTheCommandLineForms) {
  struct Case {
    const char* text;
    Duration want;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+5s", 5 * Second},
      {"300ms", 300 * Millisecond},
      {"1.5h", 90 * Minute},
      {"2h45m", 2 * Hour + 45 * Minute},
      {"-1.5ms", -1500 * Microsecond},
      {"1us", Microsecond},
      {"1\xC2\xB5s", Microsecond},  // micro sign
      {"1\xCE\xBCs", Microsecond},  // Greek mu
      {".5s", 500 * Millisecond},
      {"1.s", Second},
      {"1h1m1s1ms1us1ns", Hour + Minute + Second + Millisecond + Microsecond + 1},
      {"9223372036854775807ns", INT64_MAX},
      {"-9223372036854775808ns", INT64_MIN},
  };
  for (const auto& c : cases) {
    auto [d, err] = ParseDuration(c.text);
    EXPECT_EQ(err, nullptr) << c.text;
    EXPECT_EQ(d, c.want) << c.text;
  }
}

// Zero may go without a unit, but "5" may not. In "1s-" the minus counts as part of the unit.
// 3000000h is about 1.08e19 ns, above the 9.22e18 that fit.
TEST(Duration, RefusesMalformedText) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "time: invalid duration \"\""},
      {"5", "time: missing unit in duration \"5\""},
      {"5x", "time: unknown unit \"x\" in duration \"5x\""},
      {"s", "time: invalid duration \"s\""},
      {".s", "time: invalid duration \".s\""},
      {"1s-", "time: unknown unit \"s-\" in duration \"1s-\""},
      {"9223372036854775808ns", "time: invalid duration \"9223372036854775808ns\""},
      {"3000000h", "time: invalid duration \"3000000h\""},
  };
  for (const auto& c : cases) {
    auto [d, err] = ParseDuration(c.text);
    ASSERT_NE(err, nullptr) << c.text;
    EXPECT_EQ(err->Error(), c.error);
  }
}

// Below a second, one unit with a fraction is used. From a second on, leading zero units are
// dropped but later ones are written, as in "1h0m0s". INT64_MIN has no positive counterpart in 64
// bits, so its magnitude needs separate care.
TEST(Duration, WritesTheShortestForm) {
  struct Case {
    Duration d;
    const char* text;
  } cases[] = {
      {0, "0s"},
      {1, "1ns"},
      {1500, "1.5\xC2\xB5s"},
      {1500 * Microsecond, "1.5ms"},
      {Second, "1s"},
      {90 * Second, "1m30s"},
      {5 * Minute, "5m0s"},
      {20 * Minute, "20m0s"},
      {Hour, "1h0m0s"},
      {Hour + 500 * Millisecond, "1h0m0.5s"},
      {-90 * Second, "-1m30s"},
      {-Microsecond, "-1\xC2\xB5s"},
      {INT64_MIN, "-2562047h47m16.854775808s"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.d), c.text);
}

TEST(Quote, EscapesWhatIsNotPrintable) {
  EXPECT_EQ(Quote("5"), "\"5\"");
  EXPECT_EQ(Quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(Quote("\n\t\x01"), "\"\\n\\t\\x01\"");
  // The literal is split because a hex escape takes in the hex digits after it, and the d of
  // "dinger" would join \xB6. Valid UTF-8 stays as it is, while the lone byte below is escaped.
  EXPECT_EQ(Quote("Schr\xC3\xB6" "dinger"), "\"Schr\xC3\xB6" "dinger\"");
  EXPECT_EQ(Quote("\xFF"), "\"\\xff\"");
}

}  // namespace
