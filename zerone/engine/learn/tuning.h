// The learning search's tuning numbers, in one place. The values are the
// usual ones of conflict-driven solvers (MiniSat, Glucose), kept where
// bench/bench_learn showed no better. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zerone::engine::learn::tuning {

// Deciding (decide.cpp): a cell's activity grows by an increment that
// itself grows by 1/kVariableDecay a conflict, so recent conflicts weigh
// most; every activity is scaled down by kActivityRescale before it leaves
// the range of a double.
constexpr double kVariableDecay = 0.95;
constexpr double kVariableActivityLimit = 1e100;
constexpr double kVariableActivityRescale = 1e-100;

// Clauses (clauses.cpp): the same for learned clauses' activities, as floats.
constexpr float kClauseDecay = 0.999f;
constexpr float kClauseActivityLimit = 1e20f;
constexpr float kClauseActivityRescale = 1e-20f;

// Forgetting: the worse half goes once there are so many learned clauses;
// the bound starts at kFirstLearnedBound and grows by kLearnedBoundStep at
// each forgetting, up to kMaxLearned clauses, or kMaxArenaWords words of
// literals, whichever comes first.
constexpr std::size_t kFirstLearnedBound = 4000;
constexpr std::size_t kLearnedBoundStep = 500;
constexpr std::size_t kMaxLearned = 30000;
constexpr std::size_t kMaxArenaWords = std::size_t{1} << 21;
// Clauses kept first: those of at most so many distinct levels (glue
// clauses), then those no longer than kShortClauseLines lines' cells.
constexpr int kGlueLevels = 2;
constexpr int kShortClauseLines = 2;

// Restarts (solve.cpp): the Luby sequence in units of so many conflicts.
constexpr std::uint64_t kRestartUnit = 64;

// Distinct lines as a set (hall.cpp): lines with more completions than
// this are left out of the check (on the empty 64x64 board, 16 took 2.2 s,
// 32 2.9 s, 64 4.1 s; 8 found too few groups and ran for minutes).
constexpr int kFewCompletions = 16;

}  // namespace zerone::engine::learn::tuning
