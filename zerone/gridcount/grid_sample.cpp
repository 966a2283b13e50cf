// A board's grids counted for reduction's first search, with one of them
// sampled uniformly.
#include "zerone/gridcount/grid_sample.h"

#include <optional>
#include <vector>

#include "zerone/base/random.h"
#include "zerone/gridcount/grid_counter.h"
#include "zerone/gridcount/turn.h"

namespace zerone {

using gridcount::CheapestTurn;
using gridcount::DefaultMemoryLimit;
using gridcount::RaceMemoryLimit;
using gridcount::Turned;

namespace {

// The count, and with `sampling` a grid sampled. A board whose lower halves
// do not fit the memory is counted in shards, one after another, as many
// as it takes (2, 4, 8 and on, up to kMostShardsToSample); a sample then picks
// a shard by its count and samples within it, so every grid stays as likely.
constexpr int kMostShardsToSample = 1024;

std::optional<SampledCount> countAndMaybeSample(const Zerone& board, const std::function<bool()>& abandon, bool sampling,
                                          const GridSampleOptions& sampleOptions) {
  if (board.Size < 2 || board.Size > kMaxGridCountSide || board.Size % 2 != 0) return std::nullopt;
  GridCountOptions options;
  options.threads = std::max(1, sampleOptions.threads);
  options.memoryLimit = sampleOptions.memoryLimit != 0 ? sampleOptions.memoryLimit : RaceMemoryLimit();
  for (options.shards = 1; options.shards <= kMostShardsToSample; options.shards *= 2) {
    options.shard = 0;
    const gridcount::Turn turn = CheapestTurn(board, options);
    const Zerone cut = Turned(board, turn);
    std::vector<Uint128> counts;
    for (; options.shard < options.shards; ++options.shard) {
      // Sampling counters throughout: a shard's count is the sample's only if
      // counted the same way (on the empty board the symmetries fold it
      // otherwise).
      gridcount::GridCounter counter(cut, options, sampling, abandon);
      const std::optional<Uint128> count = counter.run();
      if (!count && counter.abandoned()) return std::nullopt;
      if (!count) break;
      if (options.shards == 1) {
        SampledCount sampled{*count, std::nullopt, nullptr};
        if (sampling && *count > 0) sampled.sample = Turned(counter.sample(RandomUint128(*count)), turn, true);
        return sampled;
      }
      counts.push_back(*count);
    }
    if (options.shard < options.shards) continue;  // a shard did not fit
    SampledCount sampled{0, std::nullopt, nullptr};
    for (const Uint128 count : counts) sampled.count += count;
    if (sampling && sampled.count > 0) {
      Uint128 index = RandomUint128(sampled.count);
      for (options.shard = 0; index >= counts[static_cast<std::size_t>(options.shard)]; ++options.shard)
        index -= counts[static_cast<std::size_t>(options.shard)];
      gridcount::GridCounter counter(cut, options, true, abandon);
      if (!counter.run()) return std::nullopt;
      sampled.sample = Turned(counter.sample(index), turn, true);
    }
    return sampled;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SampledCount> CountAndSampleGrids(const Zerone& board, std::function<bool()> abandon,
                                          const GridSampleOptions& options) {
  return countAndMaybeSample(board, abandon, true, options);
}

std::optional<SampledCount> CountGridsUnlessAbandoned(const Zerone& board, std::function<bool()> abandon,
                                                  const GridSampleOptions& options) {
  return countAndMaybeSample(board, abandon, false, options);
}

}  // namespace zerone
