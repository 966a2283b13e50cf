// zerone-maker count: how many valid grids complete a board, exactly, or a
// share of that count for one machine of many.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "common/records/records.h"
#include "common/standard_output.h"
#include "maker/arguments.h"
#include "maker/commands.h"
#include "maker/progress.h"
#include "zerone/board.h"
#include "zerone/board_forms.h"
#include "zerone/grid_count.h"
#include "zerone/search.h"

namespace maker {
namespace {

// The most memory the process held at once, in bytes.
std::int64_t peakMemory() {
  // Zeroed first, so a call that fails reports 0 and not a stray value.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Widened before the multiplication, so the product is computed in 64 bits: 2048 kilobytes give
  // 2097152.
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

// A board of another rule set or shape: its solutions, every one, by the
// library's count (no shards: they split the grid counter's halves, which
// counts classic squares alone).
Status countWhole(const Command& command, const zerone::Board& board, bool sharded, bool json) {
  if (sharded) return UsageError(command, "--shard takes classic square boards");
  // Asked before the count starts, because the result is printed only at its end and a long search
  // would be wasted on a closed output.
  if (OutputLost()) return kFailed;
  const auto start = std::chrono::steady_clock::now();
  auto [total, err] = zerone::CountEverySolution(board, 0);
  if (err) return Fail(command, err->Error());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (json) std::printf("%s\n", common::CountJson(board, total, seconds, peakMemory()).c_str());
  else std::printf("%s\n", zerone::DecimalString(total).c_str());
  return OutputLost() ? kFailed : kSuccess;
}

}  // namespace

Status CountCommand(const Command& command, const std::vector<std::string>& args) {
  std::optional<std::uint64_t> side;
  std::string memoryText;
  Shard shard;
  Threads threads;
  bool json = false, quiet = false;
  // The rows point at the locals above, and ParseArguments fills them through those pointers, so
  // the locals must outlive the table and hold their defaults before parsing.
  const std::vector<Option> table = {
      {"--side", "S", "count the grids of the empty board of side S", &side, zerone::kMaxGridCountSide},
      {"--shard", "K/N", "count share K of N; the N shares add up to the whole", &shard, common::kMostGridShards},
      {"--threads", "T", "threads to count on (all cores)", &threads},
      {"--memory", "SIZE", "the most memory the count takes, as 512M or 4G (half the machine's)", &memoryText},
      {"--json", "", "one JSON object with the side, board, count, seconds and memory used", &json},
      {"--quiet", "", "no progress line on a terminal", &quiet},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  // True when both are given or neither is: a side with a board compares true with true, nothing
  // at all false with false. A side alone compares true with false and goes on.
  if (side.has_value() == !parsed.operands.empty()) return UsageError(command, "give either --side S or one BOARD");
  if (parsed.operands.size() > 1) return UsageError(command, "unexpected argument \"" + parsed.operands[1] + "\"");
  std::optional<std::uint64_t> memory;
  // Parses and tests in one step; memory stays empty both when the option is absent and when its
  // text is no size, and only the second is an error.
  if (!memoryText.empty() && !(memory = ParseSize(memoryText)))
    return UsageError(command, "--memory takes a size such as 512M or 4G, not \"" + memoryText + "\"");

  std::optional<zerone::Zerone> board;
  if (side) {
    // Checked before the side is narrowed to int below.
    if (*side < 2 || *side > zerone::kMaxGridCountSide)
      return Fail(command, "side " + std::to_string(*side) + ": counts take sides from 2 to " +
                               std::to_string(zerone::kMaxGridCountSide));
    board = zerone::New(static_cast<int>(*side));
  } else {
    auto [read, err] = zerone::ReadBoard(parsed.operands[0]);
    if (err) return Fail(command, "\"" + parsed.operands[0] + "\": " + err->Error());
    board = zerone::ZeroneOf(*read);
    // A board with no classic square form goes to the search count, which cannot be split, so
    // whether a shard was asked for goes along to be refused there.
    if (!board) return countWhole(command, *read, shard.given, json);
  }

  zerone::GridCountOptions options;
  options.shard = static_cast<int>(shard.index);
  options.shards = static_cast<int>(shard.count);
  // Without --memory this is 0, which leaves the limit to the library.
  options.memoryLimit = static_cast<std::size_t>(memory.value_or(0));
  options.threads = static_cast<int>(threads.count);
  if (OutputLost()) return kFailed;
  // A count may take hours: it stops once its output could not take the result.
  options.abandon = common::StandardOutputLost;
  const auto start = std::chrono::steady_clock::now();
  std::pair<zerone::Uint128, zerone::Error> counted;
  {
    // The block ends the progress line before the result is printed. The callback below refers to
    // this object, so options must not be used for another count after the block; the result is
    // declared outside to outlive it.
    Progress progress("", 100, quiet);
    // Rounded down to whole percents: 0.429 shows 42, and 100 appears only when the work is done.
    options.progress = [&](double done) { progress.advance(static_cast<std::uint64_t>(std::floor(done * 100))); };
    counted = zerone::CountGrids(*board, options);
  }
  const auto [count, err] = counted;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A count abandoned because its output was lost also comes back as an error. It ends without a
  // message here, since main names that cause; other errors are reported on the next line.
  if (err && OutputLost()) return kFailed;
  if (err) return Fail(command, err->Error());
  if (json) {
    std::printf("%s\n", common::CountJson(*board, count, seconds, peakMemory()).c_str());
  } else {
    std::printf("%s\n", zerone::DecimalString(count).c_str());
  }
  return kSuccess;
}

}  // namespace maker
