// The techniques that read one line, easiest first, as a person applies
// them, as data: each with its place in the ladder and what it reads (the
// sign techniques read a line's signs, distinct the parallel complete
// lines where lines must differ). Finding a step is kept apart from
// explaining it, which costs more and is needed only for the steps a
// person is shown. Internal to the library.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "zerone/grade.h"
#include "zerone/rules/line_board.h"

namespace zerone::grade {

// The ladder, easiest first: a step of an earlier technique is always taken
// before one of a later. The sign techniques stand beside the technique of
// their level; on a board without signs they offer nothing.
constexpr Technique kLadder[] = {Technique::Pair,     Technique::Sandwich,  Technique::Sign,
                                 Technique::Half,     Technique::SignRun,   Technique::Count,
                                 Technique::SignCount, Technique::Line,     Technique::Distinct,
                                 Technique::Trial};
// The techniques a line can offer: Pair to Distinct.
constexpr int kLineTechniques = 9;

// A technique's place in the ladder: the techniques are named in its
// order, a guess after every one.
constexpr int RankOf(Technique technique) { return static_cast<int>(technique); }
static_assert([] {
  for (int rank = 0; rank < static_cast<int>(std::size(kLadder)); ++rank)
    if (RankOf(kLadder[rank]) != rank) return false;
  return RankOf(Technique::Guess) == static_cast<int>(std::size(kLadder));
}());

// Whether a solver limited to `hardest` may use `technique`.
constexpr bool Allows(Technique hardest, Technique technique) { return RankOf(technique) <= RankOf(hardest); }

// The easier of two techniques.
constexpr Technique Easier(Technique a, Technique b) { return RankOf(a) <= RankOf(b) ? a : b; }

// The last technique the solver may use for a puzzle of `level` (1 to 5).
constexpr Technique HardestFor(int level) {
  constexpr Technique kHardest[] = {Technique::Sign, Technique::SignRun, Technique::SignCount, Technique::Distinct,
                                    Technique::Trial};
  return kHardest[level - 1];
}

// What one line offers: nothing, its easiest step (the technique, the cell
// of the line and the digit), or a contradiction: the line breaks a rule or
// has no valid completion.
// Trivial, so that a ladder's table of findings costs nothing until used;
// LineFinding{} is Nothing.
struct LineFinding {
  enum class Kind : std::uint8_t { Nothing, Step, Broken };
  Kind kind;
  Technique technique;
  std::uint8_t k;  // the cell within the line
  std::uint8_t digit;

  static constexpr LineFinding Contradiction() { return {Kind::Broken, Technique::Pair, 0, 0}; }
};

// Examines the line with the techniques from Pair up to `hardest` (at most
// Distinct): the first step of the easiest that applies, at its lowest
// cell. A contradiction is reported as far as the techniques allowed see it.
LineFinding ExamineLine(const LineBoard& board, LineId line, Technique hardest);

// Every cell of the line that the techniques up to `hardest` (at most Line)
// force, as masks of the cells forced to 0 and to 1: all at once, where
// only the outcome matters and not the order of the steps.
std::array<std::uint64_t, 2> LineForced(const LineBoard& board, LineId line, Technique hardest);

// The empty cells of the line where `digit`, once placed, lets a technique
// up to Distinct find a step or a contradiction in this line; a trial that
// places it elsewhere cannot start there. Every empty cell while the line
// could copy a complete line, or has one empty cell left.
std::uint64_t SensitiveCells(const LineBoard& board, LineId line, int digit);

// The cells that show a finding of ExamineLine on the same board: for a
// step, the cells whose digits force it; for a contradiction, the cells
// that break the rule.
std::vector<Position> Explain(const LineBoard& board, LineId line, const LineFinding& finding);
// The signs that show a step, on a board with signs.
std::vector<Sign> ExplainSigns(const LineBoard& board, LineId line, const LineFinding& finding);

// The complete line that a distinct step in `line` shows the other digit
// would repeat: the parallel line among the cells that show it.
std::optional<LineId> RepeatedLine(LineId line, const std::vector<Position>& because);


// The level of the grading scale that a technique belongs to.
int LevelOf(Technique technique);

}  // namespace zerone::grade
