// Any argument list through the option parser: input bytes split at NUL into
// arguments. The parser must end with values, the help, or one of its
// messages.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "tool/flags.h"
#include "tool/options.h"

namespace {

const char* const kMessageStarts[] = {"bad flag syntax: -", "flag provided but not defined: -",
                                      "flag needs an argument: -", "invalid boolean value \"", "invalid value \""};

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t k = 0; k < size; ++k) {
    if (data[k] == 0) args.emplace_back();
    else args.back().push_back(static_cast<char>(data[k]));
  }

  tool::Options options;
  const std::vector<tool::Flag> table = tool::OptionTable(options);
  const tool::ParseOutcome outcome = tool::ParseFlags(table, args);
  using Kind = tool::ParseOutcome::Kind;
  check(outcome.kind == Kind::Error ? !outcome.message.empty() : outcome.message.empty());
  if (outcome.kind == Kind::Error) {
    // One of the parser's five messages, each naming what it refused.
    const bool known = std::any_of(std::begin(kMessageStarts), std::end(kMessageStarts),
                                   [&](const char* start) { return outcome.message.starts_with(start); });
    check(known);
  }
  return 0;
}
