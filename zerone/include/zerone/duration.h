// Durations: signed 64-bit counts of nanoseconds, with the text forms used on
// the command line ("1h30m", "1.5ms") and in messages ("5m0s").
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "zerone/error.h"

namespace zerone {

using Duration = std::int64_t;

constexpr Duration Nanosecond = 1;
constexpr Duration Microsecond = 1000 * Nanosecond;
constexpr Duration Millisecond = 1000 * Microsecond;
constexpr Duration Second = 1000 * Millisecond;
constexpr Duration Minute = 60 * Second;
constexpr Duration Hour = 60 * Minute;

// Reads an optionally signed sequence of decimal numbers, each with an
// optional fraction and a unit (ns, us, µs, μs, ms, s, m, h), or a bare "0".
std::pair<Duration, Error> ParseDuration(const std::string& text);

// "0s"; below a second one number in ms, µs or ns ("1.5ms"); otherwise hours,
// minutes and seconds with leading zero units left out ("5m0s", "1h0m0s").
std::string FormatDuration(Duration d);

// Nanoseconds since the Unix epoch, from the wall clock.
std::int64_t WallClockNanos();

}  // namespace zerone
