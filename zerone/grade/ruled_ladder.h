// The human-style solver for boards of any rule set: the classic ladder's
// techniques on lines of any length, with the sign techniques beside them,
// and trials. It looks at the whole board at every step, which boards with
// signs (small ones) and the rest alike afford. Internal to the library.
#pragma once

#include <optional>
#include <vector>

#include "zerone/grade.h"
#include "zerone/grade/closure.h"
#include "zerone/rules/ruled_lines.h"

namespace zerone::grade {

class RuledLadder {
 public:
  // hardest: the last technique allowed, in the ruled order (Trial allows
  // every one); without `explain`, steps come without their reasons.
  RuledLadder(const Board& board, Technique hardest, bool explain = true);

  const RuledLines& board() const { return board_; }
  bool complete() const { return board_.emptyCells() == 0; }
  bool broken() const { return broken_; }

  // The easiest step from the board as it stands, or none (stuck, or broken).
  std::optional<Step> next();
  void apply(const Step& step) { board_.set(step.cell, step.digit); }
  // Steps until the board is complete, broken or stuck.
  std::vector<Step> run();

 private:
  // A ladder on a board state of this one's rules (a trial's).
  RuledLadder(const RuledLines& board, const Board& rules, Technique hardest, bool explain)
      : board_(board), rules_(rules), hardest_(hardest), explain_(explain) {}
  std::optional<Step> lineStep(Technique technique);
  std::optional<Step> trial();
  std::optional<Step> trialOf(Position cell, int digit) const;
  bool checkBroken();

  RuledLines board_;
  const Board& rules_;  // the signs, for the reasons
  Technique hardest_;
  bool explain_;
  bool broken_ = false;
  std::optional<LineId> brokenLine_;  // the first broken line met, for a trial
};

// Every digit the techniques up to `hardest` derive, without their order
// or reasons: until the board is complete, broken, stuck, or every goal
// cell (when there are any) holds a digit.
Closed RuledClose(RuledLines& board, Technique hardest, const std::vector<Position>& goals = {});

// Whether `digit` at the empty cell breaks the board, stuck under the line
// techniques, within kTrialSteps of their deductions: the trial's test, for
// the ladder and the closure alike.
bool TrialFails(const RuledLines& board, Position cell, int digit);

// The techniques in the order the ruled ladder takes them, up to Distinct.
const std::vector<Technique>& RuledLineTechniques();
// Whether the ladder's order puts `technique` at or before `hardest`.
bool RuledAllows(Technique hardest, Technique technique);

}  // namespace zerone::grade
