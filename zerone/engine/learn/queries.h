// The questions the library asks of the learning search, on boards of side
// 2 to kMaxSide: whether a solution exists, one solution, the smallest in
// reading order, and the count up to a small cap. The caller owns the
// learner of the board's side, and keeps it for its next questions, so that
// what it learned from the rules serves them. A stopped search leaves the
// control's reason (a time-out) to say so. Internal to the library.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "zerone/board/packed_grid.h"
#include "zerone/engine/depth_first_walk.h"
#include "zerone/zerone.h"

namespace zerone::engine::learn {


// Counts that the learner takes; larger caps go to the walks.
constexpr std::int64_t kMaxLearnedCount = 64;

class Learner;

// Some solution of the board, or none.
std::optional<PackedGrid> findAny(Learner& learner, const Zerone& board, SearchControl& control);

// The board's solution that is smallest in reading order (0 before 1), on a
// learner of its own that takes the board's digits as facts.
std::optional<PackedGrid> findSmallest(const Zerone& board, SearchControl& control);

// The number of solutions, counting no further than cap; the first found
// goes to `first`, and every one found to `found`, when they are given.
std::int64_t countUpTo(Learner& learner, const Zerone& board, std::int64_t cap, SearchControl& control,
                       PackedGrid* first = nullptr, std::vector<PackedGrid>* found = nullptr);

}  // namespace zerone::engine::learn
