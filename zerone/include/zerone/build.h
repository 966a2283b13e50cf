// Random construction of new puzzles.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "zerone/duration.h"
#include "zerone/error.h"
#include "zerone/zerone.h"

namespace zerone {

// The settings of one construction attempt.
struct buildZeroneOptions {
  int size;                     // even, at least 4
  int minRatio;                 // percent of empty cells at which filling stops
  int maxRatio;                 // largest percent of empty cells handed to reduction
  bool simple;                  // uniqueness by trivial deduction
  Duration buildBoardTimeout;   // limit of reduction's all-solutions search
  Duration reduceBoardTimeout;  // limit of each uniqueness test
};

// One attempt: random digits placed down to minRatio, then reduction,
// retried with a few digits emptied while at most maxRatio of the cells are
// empty. Fails with "could not fill up board" or "could not use current board".
std::pair<std::optional<Zerone>, Error> newRandomZerone(const std::string& label, const buildZeroneOptions& options);

// Builds a new puzzle of an even side with a unique solution, retrying until
// an attempt succeeds. Ratios are percentages of empty cells: minRatio is
// raised to 40, maxRatio capped at 99. Fails only on its arguments: "board
// size should be an even value", "board size is too small", "board size is too
// large" (above 4096), "minRatio/maxRatio incorrect" (also for a minRatio of
// 100 or more, where no attempt could succeed).
std::pair<std::optional<Zerone>, Error> NewRandomZerone(int size, bool simple, const std::string& label,
                                                       Duration buildBoardTimeout, Duration reduceBoardTimeout,
                                                       int minRatio, int maxRatio);

}  // namespace zerone
