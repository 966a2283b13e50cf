// The techniques that read one line, easiest first, as a person applies
// them. Finding a step is kept apart from explaining it, which costs more
// and is needed only for the steps a person is shown. Internal to the
// library.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "zerone/grade.h"
#include "zerone/grade/human_board.h"

namespace zerone::grade {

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
LineFinding ExamineLine(const HumanBoard& board, LineId line, Technique hardest);

// Every cell of the line that the techniques up to `hardest` (at most Line)
// force, as masks of the cells forced to 0 and to 1: all at once, where
// only the outcome matters and not the order of the steps.
std::array<std::uint64_t, 2> LineForced(const HumanBoard& board, LineId line, Technique hardest);

// The empty cells of the line where `digit`, once placed, lets a technique
// up to Distinct find a step or a contradiction in this line; a trial that
// places it elsewhere cannot start there. Every empty cell while the line
// could copy a complete line, or has one empty cell left.
std::uint64_t SensitiveCells(const HumanBoard& board, LineId line, int digit);

// The cells that show a finding of ExamineLine on the same board: for a
// step, the cells whose digits force it; for a contradiction, the cells
// that break the rule.
std::vector<Position> Explain(const HumanBoard& board, LineId line, const LineFinding& finding);

// The complete line that a distinct step in `line` shows the other digit
// would repeat: the parallel line among the cells that show it.
std::optional<LineId> RepeatedLine(LineId line, const std::vector<Position>& because);

// The cells that Pair, Sandwich, Half or Count forces in a line of n cells
// of any board, to 0 and to 1.
std::array<std::uint64_t, 2> SimpleForced(Technique technique, const CountedLine& line, std::uint64_t empty, int n);

// The level of the grading scale that a technique belongs to.
int LevelOf(Technique technique);

}  // namespace zerone::grade
