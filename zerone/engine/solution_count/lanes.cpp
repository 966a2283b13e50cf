// Counting on several threads: each lane counts the whole board in its own
// sweep, since the best sweep for a board cannot be told beforehand and
// one can be many times as fast as another; the first to finish wins.
#include <algorithm>
#include <thread>
#include <vector>

#include "zerone/base/std_compat.h"
#include "zerone/engine/solution_count/solution_counter.h"

namespace zerone::engine {
namespace {

constexpr Sweep kSweeps[] = {{false, false}, {true, true}, {false, true}, {true, false}};
constexpr int kMaxLanes = sizeof(kSweeps) / sizeof(kSweeps[0]);

struct Lane {
  explicit Lane(const Engine& root) : engine(root) {}
  Engine engine;
  RowDigits pick{};
  Uint128 count = 0;
  bool complete = false;
};

}  // namespace

Uint128 countOnLanes(const Engine& root, SearchControl& control, int lanes, RowDigits& pick, bool& complete,
                     std::size_t memoryBound) {
  lanes = std::clamp(lanes, 1, kMaxLanes);
  std::vector<Lane> results;
  results.reserve(static_cast<std::size_t>(lanes));
  for (int k = 0; k < lanes; ++k) results.emplace_back(root);
  const auto runLane = [&](int k) {
    Lane& lane = results[static_cast<std::size_t>(k)];
    Counter counter(lane.engine, control, kSweeps[k], memoryBound / static_cast<std::size_t>(lanes));
    lane.count = counter.run(lane.pick);
    lane.complete = counter.complete();
    if (lane.complete) control.stop(StopReason::Enough);
  };
  {
    std::vector<compat::jthread> threads;
    for (int k = 1; k < lanes; ++k) threads.emplace_back(runLane, k);
    runLane(0);
  }
  const Lane* best = &results[0];
  for (const Lane& lane : results)
    if (lane.complete ? !best->complete : !best->complete && lane.count > best->count) best = &lane;
  pick = best->pick;
  complete = best->complete;
  return best->count;
}

}  // namespace zerone::engine
