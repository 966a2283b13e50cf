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

#include "common/numbers.h"

namespace maker {

using common::kMostExactInJson;
using common::ParseSize;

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


struct Arguments {
  std::vector<std::string> operands;  // the arguments that are not options
  bool help = false;                  // --help or -h was given
  std::string error;                  // the fault, for one line; empty when none
};

Arguments ParseArguments(const std::vector<Option>& options, const std::vector<std::string>& args);

// The options' lines of a command's help, one per option.
std::string OptionsHelp(const std::vector<Option>& options);

}  // namespace maker
