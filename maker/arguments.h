// The command line of one zerone-maker command: options typed with two
// dashes ("--name value" or "--name=value"), anywhere among the other
// arguments, which are kept in order; "--" ends the options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace maker {

struct Option {
  std::string name;  // with both dashes: "--json"
  std::string value; // what the value is, for the help ("N"), or empty for a switch
  std::string help;
  std::variant<bool*, std::string*, std::optional<std::uint64_t>*> target;
};

struct Arguments {
  std::vector<std::string> operands;  // the arguments that are not options
  bool help = false;                  // --help or -h was given
  std::string error;                  // the fault, for one line; empty when none
};

Arguments ParseArguments(const std::vector<Option>& options, const std::vector<std::string>& args);

// "K/N", with K below N: the share of a work that one run does.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ParseShard(const std::string& text);

// The options' lines of a command's help, one per option.
std::string OptionsHelp(const std::vector<Option>& options);

}  // namespace maker
