// The human-style solver: at every step the easiest technique that makes
// progress anywhere on the board, at its first place (rows before columns,
// then by index, then by cell), and trials only where no line technique
// applies. Internal to the library.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "zerone/grade.h"
#include "zerone/grade/human_board.h"
#include "zerone/grade/techniques.h"

namespace zerone::grade {

// A trial follows the other digit for at most this many deductions: as far
// as a person follows a chain in their head.
constexpr int kTrialSteps = 6;

class Ladder {
 public:
  // hardest: the last technique allowed (Trial allows every one). Without
  // `explain`, steps come without the cells that show them: cheaper, for
  // questions that only need to know whether the board gets solved.
  Ladder(const HumanBoard& board, Technique hardest, bool explain = true);

  const HumanBoard& board() const { return board_; }
  bool complete() const { return board_.emptyCells() == 0; }

  // The easiest step from the board as it stands, or none when no allowed
  // technique applies. A board found broken has no step, and broken() says so.
  std::optional<Step> next();
  bool broken() const { return broken_.has_value(); }

  void apply(const Step& step) { place(step.cell, step.digit); }

  // Steps until the board is complete, broken or stuck; the steps taken.
  std::vector<Step> run();

 private:
  // What a line offered when last examined; Unknown until then, and again
  // once the line, or the set of complete lines beside it, changes.
  struct Entry {
    bool known = false;
    LineFinding finding;
  };
  Entry& entry(LineId line) { return entries_[static_cast<int>(line.direction)][line.index]; }
  void forget(LineId line) { entry(line).known = false; }
  // Sets the cell and forgets what the lines through it offered.
  void place(Position cell, int digit);
  std::optional<Step> easiestLineStep();
  std::optional<Step> trial();
  // The trial step for `digit` at `cell` when assuming the other digit
  // breaks the board within kTrialSteps deductions.
  std::optional<Step> trialOf(Position cell, int digit, bool explain) const;

  HumanBoard board_;
  Technique hardest_;
  bool explain_;
  std::optional<LineId> broken_;  // the first broken line met
  std::array<std::array<Entry, kMaskSideLimit>, 2> entries_{};  // [direction][index]
};

}  // namespace zerone::grade
