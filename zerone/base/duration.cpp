/*
 * Turns duration text such as "1h30m" into a signed count of nanoseconds and back, and reads the
 * wall clock in the same unit. Both directions work on an unsigned magnitude and handle the sign
 * apart, because the most negative duration has no positive counterpart. Parsing adds up
 * number-and-unit groups from left to right and, on failure, returns 0 with an error. Formatting
 * fills a buffer from its end, taking the lowest digits first.
 */
#include "zerone/duration.h"

#include <chrono>
#include <string_view>

#include "zerone/quote.h"

namespace zerone {
namespace {

constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;  // magnitude of the most negative duration

// Returns 0 for an unknown unit, which the parser can take as failure because no real unit is
// worth 0.
std::uint64_t unitValue(std::string_view unit) {
  if (unit == "ns") return Nanosecond;
  if (unit == "us" || unit == "\xC2\xB5s" || unit == "\xCE\xBCs") return Microsecond;  // u, micro sign, Greek mu
  if (unit == "ms") return Millisecond;
  if (unit == "s") return Second;
  if (unit == "m") return Minute;
  if (unit == "h") return Hour;
  return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Writes v / 10^precision's fraction (".25", trailing zeros dropped, no point
// when zero) in front of end; returns the new start and v / 10^precision.
char* writeFraction(char* end, std::uint64_t& v, int precision) {
  bool printed = false;
  for (int i = 0; i < precision; ++i) {
    int digit = static_cast<int>(v % 10);
    // Digits come lowest first, so zeros are skipped until the first nonzero one: 250 with
    // precision 3 gives ".25".
    printed = printed || digit != 0;
    if (printed) *--end = static_cast<char>('0' + digit);
    v /= 10;
  }
  if (printed) *--end = '.';
  return end;
}

char* writeInteger(char* end, std::uint64_t v) {
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  return end;
}

}  // namespace

std::pair<Duration, Error> ParseDuration(const std::string& text) {
  const Error invalid = NewError("time: invalid duration " + Quote(text));
  std::string_view s = text;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  // A lone 0, signed or not, is the only number accepted without a unit.
  if (s == "0") return {0, nullptr};
  if (s.empty()) return {0, invalid};

  std::uint64_t total = 0;
  while (!s.empty()) {
    if (!(s[0] == '.' || isDigit(s[0]))) return {0, invalid};

    // Whole part.
    std::uint64_t whole = 0;
    size_t i = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
      // Checked before multiplying, so that the next step cannot wrap around 64 bits.
      if (whole > kLimit / 10) return {0, invalid};
      whole = whole * 10 + static_cast<std::uint64_t>(s[i] - '0');
      if (whole > kLimit) return {0, invalid};
    }
    bool hasWhole = i > 0;
    s.remove_prefix(i);

    // Fraction: digits beyond what 63 bits hold are dropped.
    std::uint64_t fraction = 0;
    double scale = 1;
    bool hasFraction = false;
    if (!s.empty() && s[0] == '.') {
      s.remove_prefix(1);
      bool overflow = false;
      for (i = 0; i < s.size() && isDigit(s[i]); ++i) {
        // Once digits are dropped, scale stops growing too, so fraction / scale keeps its value.
        if (overflow || fraction > (kLimit - 1) / 10) {
          overflow = true;
          continue;
        }
        fraction = fraction * 10 + static_cast<std::uint64_t>(s[i] - '0');
        scale *= 10;
      }
      hasFraction = i > 0;
      s.remove_prefix(i);
    }
    if (!hasWhole && !hasFraction) return {0, invalid};

    // Unit: everything up to the next number.
    for (i = 0; i < s.size() && s[i] != '.' && !isDigit(s[i]); ++i) {
    }
    if (i == 0) return {0, NewError("time: missing unit in duration " + Quote(text))};
    std::string unitText(s.substr(0, i));
    s.remove_prefix(i);
    std::uint64_t unit = unitValue(unitText);
    if (unit == 0) return {0, NewError("time: unknown unit " + Quote(unitText) + " in duration " + Quote(text))};

    if (whole > kLimit / unit) return {0, invalid};
    whole *= unit;
    if (fraction > 0) {
      // For "1.5h", fraction is 5 and scale 10, so half an hour, 1.8e12 ns, joins the whole hour.
      whole += static_cast<std::uint64_t>(static_cast<double>(fraction) * (static_cast<double>(unit) / scale));
      if (whole > kLimit) return {0, invalid};
    }
    total += whole;
    if (total > kLimit) return {0, invalid};
  }
  // A magnitude of 2^63 fits only with a minus sign; the next line rejects it as positive.
  if (negative) return {static_cast<Duration>(0 - total), nullptr};
  if (total > kLimit - 1) return {0, invalid};
  return {static_cast<Duration>(total), nullptr};
}

std::string FormatDuration(Duration d) {
  char buffer[40];
  char* end = buffer + sizeof buffer;
  char* p = end;
  bool negative = d < 0;
  std::uint64_t u = negative ? 0 - static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);

  // Below one second the largest unit that leaves a nonzero whole part is used: 1500000 ns gives
  // "1.5ms".
  if (u < static_cast<std::uint64_t>(Second)) {
    *--p = 's';
    if (u == 0) return "0s";
    int precision;
    if (u < static_cast<std::uint64_t>(Microsecond)) {
      precision = 0;
      *--p = 'n';
    } else if (u < static_cast<std::uint64_t>(Millisecond)) {
      precision = 3;
      *--p = '\xB5';  // micro sign, U+00B5 in UTF-8
      *--p = '\xC2';
    } else {
      precision = 6;
      *--p = 'm';
    }
    p = writeFraction(p, u, precision);
    p = writeInteger(p, u);
  } else {
    *--p = 's';
    p = writeFraction(p, u, 9);
    p = writeInteger(p, u % 60);  // seconds
    u /= 60;
    // Larger units appear only when needed, but smaller ones then stay even at zero: one hour
    // gives "1h0m0s".
    if (u > 0) {
      *--p = 'm';
      p = writeInteger(p, u % 60);  // minutes
      u /= 60;
      if (u > 0) {
        *--p = 'h';
        p = writeInteger(p, u);  // hours
      }
    }
  }
  if (negative) *--p = '-';
  return std::string(p, end);
}

std::int64_t WallClockNanos() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace zerone
