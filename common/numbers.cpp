/*
 * Readers for numbers given as text, each of which must use up the whole text. The first three
 * return a message for the user, empty on success, and put the value in their last argument; the
 * size reader returns nothing on bad input and leaves the wording to its caller.
 */
#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

namespace common {

std::string ParseWhole(const std::string& name, const std::string& text, std::uint64_t most, std::uint64_t& number) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  // On overflow from_chars still moves past all the digits, so a 30-digit number is called too
  // large, while "12x", "-1" and empty text are called no number. A number above the limit has
  // already been stored when the message is returned.
  const bool digits = !text.empty() && end == text.data() + text.size();
  if (digits && (fault == std::errc::result_out_of_range || (fault == std::errc() && number > most)))
    return name + " " + text + " is too large (at most " + std::to_string(most) + ")";
  if (!digits || fault != std::errc()) return name + " takes a whole number, not \"" + text + "\"";
  return {};
}

std::string ParseShard(const std::string& name, const std::string& text, std::uint64_t most, Shard& shard) {
  const std::string form = name + " takes K/N with K below N, not \"" + text + "\"";
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) return form;
  std::uint64_t k = 0, n = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [afterK, faultK] = std::from_chars(begin, begin + slash, k);
  const auto [afterN, faultN] = std::from_chars(begin + slash + 1, end, n);
  // This also refuses "1/2/3", where the second number stops at the next slash.
  if (afterK != begin + slash || afterN != end) return form;
  if (faultN == std::errc::result_out_of_range || (faultN == std::errc() && n > most))
    return name + " " + text + ": " + text.substr(slash + 1) + " shares is too large (at most " + std::to_string(most) + ")";
  // "0/1" is the whole and "3/4" the last of four; "4/4" is refused. The shard is written only on
  // success.
  if (faultK != std::errc() || faultN != std::errc() || n == 0 || k >= n) return form;
  shard = {k, n};
  return {};
}

std::string ParseThreads(const std::string& name, const std::string& text, unsigned& threads) {
  std::uint64_t count = 0;
  if (std::string fault = ParseWhole(name, text, kMostThreads, count); !fault.empty()) return fault;
  if (count == 0) return name + " takes 1 or more";
  threads = static_cast<unsigned>(count);
  return {};
}

// The library may report 0 when the core count is unknown; the clamp makes that 1.
unsigned AllCores() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads); }

std::optional<std::uint64_t> ParseSize(const std::string& text) {
  double number = 0;
  // Fixed format takes no exponent, so "1e3K" leaves "e3K" as its unit and fails.
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
  if (fault != std::errc() || end == text.data() || !(number > 0)) return std::nullopt;
  const std::string unit = text.substr(static_cast<std::size_t>(end - text.data()));
  constexpr struct {
    const char* names[3];
    int shift;
  } kUnits[] = {{{"K", "KiB", "KB"}, 10}, {{"M", "MiB", "MB"}, 20}, {{"G", "GiB", "GB"}, 30}, {{"T", "TiB", "TB"}, 40}};
  for (const auto& u : kUnits)
    for (const char* name : u.names)
      if (unit == name) {
        // "1.5G" gives 1.5 * 2^30 = 1610612736; KB means 1024 just as KiB does. From 2^64 up the
        // cast would be undefined, hence the test before it.
        const double bytes = std::ldexp(number, u.shift);
        if (bytes >= 0x1p64) return std::nullopt;
        return static_cast<std::uint64_t>(bytes);
      }
  return std::nullopt;
}

}  // namespace common
