// The count's course: bounds first, then the lower halves filed, then the
// upper halves at each row at the cut matched, on several threads.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "zerone/base/std_compat.h"
#include "zerone/gridcount/grid_counter.h"

namespace zerone::gridcount {

std::optional<Uint128> GridCounter::run() {
  itemCounts_.assign(upperCuts_.size(), 0);
  itemBounds_.assign(upperCuts_.size(), {});
  // Refused at once when even the bound says they would not fit, rather
  // than after filing halves up to the limit (shares are near even).
  const auto [upper, lower] = halvesAtMost();
  if (halted_ || !lowerHalvesFit(lower)) return std::nullopt;
  // Threads only as many as the halves keep busy: a small board's count
  // takes less than starting them (reduction counts many such boards).
  threads_ = static_cast<int>(std::clamp((upper + lower) / options_.shards / kHalvesPerThread, 1.0,
                                         static_cast<double>(options_.threads)));
  listFollowers(upper + lower);
  fileLowerHalves();
  if (halted_) return std::nullopt;
  // Threads take the upper halves by their row at the cut; this one
  // reports progress between its own.
  std::vector<Uint128> totals(static_cast<std::size_t>(threads_), 0);
  std::atomic<std::size_t> next{0}, done{0};
  const std::size_t room = upperRoom();
  const auto work = [&](int t) {
    Uppers uppers;  // kept for the next row at the cut: fresh pages cost more than counting
    for (std::size_t i; (i = next++) < upperCuts_.size();) {
      itemCounts_[i] = matchInParts(i, room, uppers) * static_cast<Uint128>(pairWeights_.empty() ? weights_[i] : 1);
      totals[t] += itemCounts_[i];
      ++done;
      if (t == 0 && options_.progress)
        options_.progress(static_cast<double>(done) / static_cast<double>(upperCuts_.size()));
    }
  };
  {
    std::vector<compat::jthread> helpers;
    for (int t = 1; t < threads_; ++t) helpers.emplace_back(work, t);
    work(0);
  }
  if (halted_) return std::nullopt;
  if (options_.progress) options_.progress(1);
  Uint128 total = 0;
  for (const Uint128 t : totals) total += t;
  return total;
}

std::int64_t GridCounter::shardsToFit(double lower) const {
  std::int64_t shards = 1;
  while (lower / static_cast<double>(shards) * static_cast<double>(sizeof(Kept)) > static_cast<double>(memoryLimit_))
    shards *= 2;
  return shards;
}

bool GridCounter::lowerHalvesFit(double lower) const {
  return lower / options_.shards * static_cast<double>(sizeof(Kept)) <=
         static_cast<double>(memoryLimit_);
}

// At most how many halves the whole board has on the rows of `order`:
// the sequences of candidate rows from the cut outwards with no three
// equal digits down a column, rows allowed to repeat (a fifth more at
// side 10).
double GridCounter::halvesAtMost(const std::vector<int>& order) const {
  if (h_ < 2) return static_cast<double>(candidates_[order[0]].size());
  // Ways to end in the pair (row before, last row), by candidate places.
  const auto& first = candidates_[order[0]];
  std::vector<double> ways(first.size() * candidates_[order[1]].size());
  std::fill(ways.begin(), ways.end(), 1.0);
  for (int depth = 2; depth < h_; ++depth) {
    const auto& before = candidates_[order[depth - 2]];
    const auto& last = candidates_[order[depth - 1]];
    const auto& next = candidates_[order[depth]];
    std::vector<double> onwards(last.size() * next.size(), 0);
    // Seconds on an empty side 14: abandoned between rows of it.
    for (std::size_t a = 0; a < before.size() && !stopping(); ++a)
      for (std::size_t b = 0; b < last.size(); ++b) {
        const double w = ways[a * last.size() + b];
        if (w == 0) continue;
        const std::uint32_t x = rows_[before[a]], y = rows_[last[b]];
        // Where the two rows agree, the next must differ.
        const std::uint32_t agree = ~(x ^ y) & full_;
        for (std::size_t c = 0; c < next.size(); ++c)
          if (((rows_[next[c]] ^ y) & agree) == agree) onwards[b * next.size() + c] += w;
      }
    ways = std::move(onwards);
  }
  double total = 0;
  for (const double w : ways) total += w;
  return total;
}

}  // namespace zerone::gridcount
