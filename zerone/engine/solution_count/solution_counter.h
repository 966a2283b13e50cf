// Counting the solutions of a board without visiting them one by one, and
// sampling one of them uniformly afterwards. Internal to the library.
//
// Once the empty cells fall apart into groups that share no line, and no
// line of one group can come to equal a line of another (they hold
// different digits in some cell already), the groups' completions combine
// freely: each group is counted on its own and the counts are multiplied.
//
// Counts are also remembered: what remains to be counted below a node
// depends only on its empty cells, each line's number of 1s, the digits
// next to its empty cells (within two cells, for the rule of three), and,
// for a line that might still come to equal another, the digits of each in
// the cells where the other is empty. Nodes whose remainders agree share
// one count, so patches of free cells that meet only through the lines'
// balance are counted once per balance, not once per way of filling them.
//
// The pick is sampled once the count is known, by a descent from the root
// that takes each guess's digit with the probability of its share of the
// count. After a time-out it follows the path the count stopped on, so the
// pick is among the solutions counted.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "zerone/engine/solution_count/memory.h"
#include "zerone/engine/engine.h"
#include "zerone/engine/depth_first_walk.h"

namespace zerone::engine {

// One solution's rows, each as the mask of its cells holding 1.
using RowDigits = std::array<std::uint64_t, kMaxSide>;

// The order in which the counter guesses cells where probing does not
// choose: line after line of a direction, each from its first cell. How
// much the remembered counts merge depends on it, and which order is best
// differs from board to board.
struct Sweep {
  bool byColumns = false;  // columns, each from the top; else rows, each from the left
  bool backwards = false;  // from the last line to the first
};

class Counter {
 public:
  Counter(Engine& engine, SearchControl& control, Sweep sweep = {},
          std::size_t memoryBound = CountMemory::kMaxBytes)
      : engine_(engine),
        control_(&control),
        sweep_(sweep),
        memory_(engine.size() * engine.size() - engine.assigned(), memoryBound) {}

  // The number of completions of the engine's grid, which must be
  // propagated; when it is not 0, pick holds one of them, each as likely as
  // the others. After a stop: the solutions counted so far, and a pick
  // among them, unless the stop says another counter finished (Enough).
  // The engine comes back as it was.
  Uint128 run(RowDigits& pick);
  // Whether the last run counted every solution.
  bool complete() const { return !cut_; }

  // The most memory the remembered counts took.
  std::size_t peakMemoryBytes() const { return memory_.peakBytes(); }

 private:
  struct Group {
    std::uint64_t rows, columns;
  };
  struct LinePair {
    Direction direction;
    std::uint8_t a, b;
  };
  // Where a stopped count was, recorded as it unwinds, deepest first: each
  // node it had opened, and in it the guess or the group it was inside.
  struct StopFrame {
    bool probed;          // a node: whether it was probed
    int cell = -1;        // a guess: its cell; -1 for a node or groups
    int within = 0;       // the guess's digit, or the group's index
    Uint128 first;  // a guess: the count for digit 0
    Uint128 found;  // a node's count so far, or the guess's or group's that stopped
  };

  Uint128 count(std::uint64_t rows);
  Uint128 countGroups(std::size_t first);
  Uint128 branch(std::uint64_t rows, int cell);
  void sample(std::uint64_t rows, RowDigits& pick);
  void sampleStopped(std::uint64_t rows, RowDigits& pick, std::size_t frame);
  bool openNode(std::uint64_t rows, bool probed, int& cell, RowDigits* pick);
  void descend(std::uint64_t rows, int cell, int digit, RowDigits& pick);
  void findGroups(std::uint64_t rows);
  bool linked(const Group& a, const Group& b) const;
  void findMayMatch();
  CountMemory::Key keyOf(std::uint64_t rows) const;
  int nextCell(std::uint64_t rows) const;
  bool outOfTime();

  Engine& engine_;
  SearchControl* control_;
  Sweep sweep_;
  bool cut_ = false;  // a stop cut the count short
  std::vector<Group> groups_;       // the groups of every open node, stacked
  std::vector<LinePair> mayMatch_;  // lines that might come to be equal
  std::vector<StopFrame> stopped_;
  CountMemory memory_;
  int depth_ = 0;
  std::uint64_t nodes_ = 0;
  RecentEvents events_;
};

// Counts as Counter::run does, on `lanes` threads at once, each with its
// own sweep (and its share of `memoryBound`): the first to finish gives the
// count and the pick and stops the others. After a time-out, the lane that
// counted most.
Uint128 countOnLanes(const Engine& root, SearchControl& control, int lanes, RowDigits& pick, bool& complete,
                     std::size_t memoryBound = CountMemory::kMaxBytes);

}  // namespace zerone::engine
