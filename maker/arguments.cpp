/*
 * Turns a command's arguments into typed values. ParseArguments walks them once from left to
 * right, looks each option up in the caller's table and writes its value straight through the
 * pointer held there, while the other arguments collect as operands. The private parsers return a
 * message, empty on success, and the first message ends the walk, so options read before a fault
 * have already been stored. OptionsHelp prints the same table that ParseArguments reads, and
 * ParseSize stands apart, turning a text that is already at hand into bytes.
 */
#include "maker/arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

namespace maker {
namespace {

// Reads "K/N" into the shard; the fault otherwise.
std::string parseShard(const std::string& text, std::uint64_t most, Shard& shard) {
  const std::string form = "--shard takes K/N with K below N, not \"" + text + "\"";
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) return form;
  std::uint64_t k = 0, n = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [afterK, faultK] = std::from_chars(begin, begin + slash, k);
  const auto [afterN, faultN] = std::from_chars(begin + slash + 1, end, n);
  // Both reads must stop exactly at the slash and at the end: "3/8" gives share 3 of 8, while
  // "3x/8" stops at the x and fails here.
  if (afterK != begin + slash || afterN != end) return form;
  // An N too big for 64 bits still has its digits consumed, so it passes the test above and is
  // told about its size, not its form.
  if (faultN == std::errc::result_out_of_range || (faultN == std::errc() && n > most))
    return "--shard " + text + ": " + text.substr(slash + 1) + " shares is too large (at most " + std::to_string(most) + ")";
  if (faultK != std::errc() || faultN != std::errc() || n == 0 || k >= n) return form;
  shard = {k, n, true};
  return {};
}

// A whole number up to `most` into `number`; the fault otherwise.
std::string parseWhole(const std::string& name, const std::string& text, std::uint64_t most, std::uint64_t& number) {
  // On overflow from_chars moves past the digits and leaves the number as it was, which is how
  // "too large" is told from "not a number". A value above the limit has already been written by
  // then, so a caller uses the number after an empty answer.
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  const bool digits = !text.empty() && end == text.data() + text.size();
  if (digits && (fault == std::errc::result_out_of_range || (fault == std::errc() && number > most)))
    return name + " " + text + " is too large (at most " + std::to_string(most) + ")";
  if (!digits || fault != std::errc()) return name + " takes a whole number, not \"" + text + "\"";
  return {};
}

std::string parseThreads(const std::string& name, const std::string& text, Threads& threads) {
  std::uint64_t count = 0;
  if (std::string fault = parseWhole(name, text, kMostThreads, count); !fault.empty()) return fault;
  if (count == 0) return name + " takes 1 or more";
  threads.count = static_cast<unsigned>(count);
  return {};
}

}  // namespace

// hardware_concurrency may answer 0 when the count is unknown; the clamp makes that 1.
Threads::Threads() : count(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads)) {}

Arguments ParseArguments(const std::vector<Option>& options, const std::vector<std::string>& args) {
  Arguments parsed;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--") {
      parsed.operands.insert(parsed.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(k) + 1, args.end());
      break;
    }
    // Help does not end the walk, so a later fault can still set the error beside it.
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    // A lone "-" and an empty argument are operands; "-5" goes on to be looked up as an option.
    if (arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    // The first "=" splits, so "--title=a=b" has the value "a=b"; without one, substr takes the
    // whole argument as the name.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    auto option = std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.name == name; });
    if (option == options.end()) {
      parsed.error = "unknown option " + name;
      return parsed;
    }
    if (auto* flag = std::get_if<bool*>(&option->target)) {
      if (equals != std::string::npos) {
        parsed.error = name + " takes no value";
        return parsed;
      }
      **flag = true;
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (k + 1 < args.size()) {
      // The next argument is the value whatever it looks like, even with leading dashes; moving k
      // keeps it from being read again.
      value = args[++k];
    } else {
      parsed.error = name + " needs a value";
      return parsed;
    }
    if (auto* text = std::get_if<std::string*>(&option->target)) {
      **text = value;
    } else if (auto* shard = std::get_if<Shard*>(&option->target)) {
      parsed.error = parseShard(value, option->most, **shard);
      if (!parsed.error.empty()) return parsed;
    } else if (auto* threads = std::get_if<Threads*>(&option->target)) {
      parsed.error = parseThreads(name, value, **threads);
      if (!parsed.error.empty()) return parsed;
    } else {
      // Read into a local first, so a refused number leaves the caller's optional untouched.
      std::uint64_t number = 0;
      parsed.error = parseWhole(name, value, option->most, number);
      if (!parsed.error.empty()) return parsed;
      *std::get<std::optional<std::uint64_t>*>(option->target) = number;
    }
  }
  return parsed;
}

std::optional<std::uint64_t> ParseSize(const std::string& text) {
  double number = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
  // Written as a negation so that NaN, which compares false, is refused with zero and negative
  // numbers.
  if (fault != std::errc() || end == text.data() || !(number > 0)) return std::nullopt;
  const std::string unit = text.substr(static_cast<std::size_t>(end - text.data()));
  constexpr struct {
    const char* names[3];
    int shift;
  } kUnits[] = {{{"K", "KiB", "KB"}, 10}, {{"M", "MiB", "MB"}, 20}, {{"G", "GiB", "GB"}, 30}, {{"T", "TiB", "TB"}, 40}};
  for (const auto& u : kUnits)
    for (const char* name : u.names)
      if (unit == name) {
        // "1.5G" is 1.5 * 2^30 = 1610612736 bytes; "0.3K" is 307.2, cut to 307 below.
        const double bytes = std::ldexp(number, u.shift);
        // 2^64 and above do not fit the result, and converting them would be undefined:
        // "16777216T" is exactly 2^64 and gives none.
        if (bytes >= 0x1p64) return std::nullopt;
        return static_cast<std::uint64_t>(bytes);
      }
  return std::nullopt;
}

std::string OptionsHelp(const std::vector<Option>& options) {
  std::size_t width = 0;
  for (const Option& option : options)
    width = std::max(width, option.name.size() + (option.value.empty() ? 0 : option.value.size() + 1));
  std::string help;
  for (const Option& option : options) {
    std::string column = option.name + (option.value.empty() ? "" : " " + option.value);
    column.resize(width, ' ');
    help += "  " + column + "  " + option.help + "\n";
  }
  help += "  " + std::string("--help").append(width - 6, ' ') + "  this help\n";
  return help;
}

}  // namespace maker
