// Counting the solutions of a board without visiting them one by one, and
// drawing one of them uniformly on the way. Internal to the library.
//
// Once the empty cells fall apart into groups that share no line, and no
// line of one group can come to equal a line of another (they hold
// different digits in some cell already), the groups' completions combine
// freely: each group is counted on its own and the counts are multiplied.
//
// Counts are also remembered: what remains to be counted below a node
// depends only on its empty cells, each line's number of 1s and the digits
// next to its empty cells (within two cells, for the rule of three), as
// long as none of its lines can come to equal another line. Nodes whose
// remainders agree share one count, so patches of free cells that meet
// only through the lines' balance are counted once per balance, not once
// per way of filling them.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zerone/engine/engine.h"
#include "zerone/engine/walk.h"
#include "zerone/random.h"

namespace zerone::engine {

using SolutionCount = Uint128;  // saturates at its largest value

// One solution's rows, each as the mask of its cells holding 1.
using RowDigits = std::array<std::uint64_t, kMaxSide>;

class Counter {
 public:
  Counter(Engine& engine, SearchControl& control) : engine_(engine), control_(control) {}

  // The number of completions of the engine's grid, which must be
  // propagated; when it is not 0, pick holds one of them, each as likely as
  // the others. After a time-out: the solutions counted so far, and a pick
  // among them. The engine comes back as it was.
  SolutionCount run(RowDigits& pick);

 private:
  struct Group {
    std::uint64_t rows, columns;
  };
  struct Key {  // a 128-bit digest of what remains to be counted
    std::uint64_t high, low;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.low; }
  };
  struct Known {
    SolutionCount count;
    std::size_t digits;  // where its pick's digits start in its memory's digits
  };
  struct LinePair {
    bool isRow;
    std::uint8_t a, b;
  };

  SolutionCount count(std::uint64_t rows, RowDigits& pick);
  SolutionCount countGroups(std::size_t first, RowDigits& pick);
  SolutionCount branch(std::uint64_t rows, int cell, RowDigits& pick);
  void findGroups(std::uint64_t rows);
  bool linked(const Group& a, const Group& b) const;
  void findMayMatch();
  bool keyOf(std::uint64_t rows, Key& key) const;
  bool recall(const Key& key, std::uint64_t rows, RowDigits& pick, SolutionCount& count);
  void remember(const Key& key, std::uint64_t rows, SolutionCount count, const RowDigits& pick);
  bool outOfTime();

  Engine& engine_;
  SearchControl& control_;
  std::vector<Group> groups_;        // the groups of every open node, stacked
  std::vector<RowDigits> scratch_;   // a second pick for each depth
  std::vector<LinePair> mayMatch_;   // lines that might come to be equal
  // Remembered counts in two generations: when the newer fills up, the
  // older is dropped, so the memory stays bounded and recent counts stay.
  struct Memory {
    std::unordered_map<Key, Known, KeyHash> counts;
    std::vector<std::uint64_t> digits;  // each pick's digits in its empty cells, row by row
  };
  Memory newer_, older_;
  int depth_ = 0;
  std::uint64_t nodes_ = 0;
  RecentEvents events_;
};

}  // namespace zerone::engine
