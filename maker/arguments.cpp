/*
 * Reads arguments against a table of options, writing each value straight through the pointer its
 * option holds, and lays out the same table as aligned help. Parsing is one pass from left to
 * right that stops at the first fault. Targets set before the fault keep their new values, so the
 * error has to be looked at before they are used.
 */
#include "maker/arguments.h"

#include <algorithm>

#include "common/numbers.h"

namespace maker {

Threads::Threads() : count(common::AllCores()) {}

Arguments ParseArguments(const std::vector<Option>& options, const std::vector<std::string>& args) {
  Arguments parsed;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--") {
      parsed.operands.insert(parsed.operands.end(), args.begin() + static_cast<std::ptrdiff_t>(k) + 1, args.end());
      break;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    // A lone "-" and an empty argument are operands, but "-5" is looked up as an option.
    if (arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    // Only the first = splits: "--a=b=c" gives the name "--a" and the value "b=c".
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
      // The next argument is taken even if it starts with dashes, and stepped over so that the
      // loop does not read it again.
      value = args[++k];
    } else {
      parsed.error = name + " needs a value";
      return parsed;
    }
    if (auto* text = std::get_if<std::string*>(&option->target)) {
      **text = value;
    } else if (auto* shard = std::get_if<Shard*>(&option->target)) {
      common::Shard share;
      parsed.error = common::ParseShard(name, value, option->most, share);
      if (!parsed.error.empty()) return parsed;
      **shard = {share.index, share.count, true};
    } else if (auto* threads = std::get_if<Threads*>(&option->target)) {
      parsed.error = common::ParseThreads(name, value, (*threads)->count);
      if (!parsed.error.empty()) return parsed;
    } else {
      // A new kind of target needs its own branch above, or std::get throws here.
      std::uint64_t number = 0;
      parsed.error = common::ParseWhole(name, value, option->most, number);
      if (!parsed.error.empty()) return parsed;
      *std::get<std::optional<std::uint64_t>*>(option->target) = number;
    }
  }
  return parsed;
}

std::string OptionsHelp(const std::vector<Option>& options) {
  std::size_t width = 0;
  // Wide enough for the longest name and value: "--shard K/N" takes 7 + 1 + 3 = 11.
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
