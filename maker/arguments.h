// The command line of one zerone-maker command: options typed with two
// dashes ("--name value" or "--name=value"), anywhere among the other
// arguments, which are kept in order; "--" ends the options.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace maker {

// "--shard K/N": this run's share K of N (K below N).
struct Shard {
  std::uint64_t index = 0, count = 1;
  bool given = false;
};

// "--threads T", 1 or more; all cores unless given.
struct Threads {
  unsigned count;
  Threads();
};

struct Option {
  std::string name;  // with both dashes: "--json"
  std::string value; // what the value is, for the help ("N"), or empty for a switch
  std::string help;
  std::variant<bool*, std::string*, std::optional<std::uint64_t>*, Shard*, Threads*> target;
  // For a number, the largest it takes (for a shard, the largest N): above
  // it, "too large (at most N)".
  std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
};

// The largest integer that every JSON reader keeps exact: 2^53 - 1. Seeds,
// counts and indices stay at most this, since they are written as JSON.
constexpr std::uint64_t kMostExactInJson = (std::uint64_t{1} << 53) - 1;

struct Arguments {
  std::vector<std::string> operands;  // the arguments that are not options
  bool help = false;                  // --help or -h was given
  std::string error;                  // the fault, for one line; empty when none
};

Arguments ParseArguments(const std::vector<Option>& options, const std::vector<std::string>& args);

// Threads a command runs on, at most.
constexpr unsigned kMostThreads = 1024;

// A size in bytes written with a binary unit: "512M", "1.5G", "64KiB",
// "2T"; none for anything else (a bare number included, which would be
// too easily taken for mebibytes).
std::optional<std::uint64_t> ParseSize(const std::string& text);

// The options' lines of a command's help, one per option.
std::string OptionsHelp(const std::vector<Option>& options);

}  // namespace maker
