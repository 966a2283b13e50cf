// The human-style solver, for boards of every rule set: at every step the
// easiest technique of the ladder that makes progress anywhere on the
// board, at its first place (rows before columns, then by index, then by
// cell), and trials only where no line technique applies. Internal to the
// library.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "zerone/grade.h"
#include "zerone/rules/line_board.h"
#include "zerone/grade/techniques.h"

namespace zerone::grade {

// A trial follows the other digit for at most this many deductions: as far
// as a person follows a chain in their head.
constexpr int kTrialSteps = 6;

// What a thinning remembers of the trials that failed, for boards that all
// agree with one solution: a line's digits are then known from which of its
// cells are filled. A trial's chain reads its lines and the complete lines
// only, so met again where those are as they were, it fails again.
class TrialMemo {
 public:
  TrialMemo(int width, int height) : width_(width), entries_(static_cast<std::size_t>(2 * width * height)) {}

  bool knownToFail(const LineBoard& board, Position cell, int digit) const;
  // `read`: the lines the failed chain examined, as bits by index per direction.
  void rememberFailure(const LineBoard& board, Position cell, int digit, const std::array<std::uint64_t, 2>& read);

 private:
  struct Entry {
    bool filled = false;
    std::array<std::uint64_t, 2> complete{}, read{};
    std::vector<std::uint64_t> lines;  // the read lines' filled cells, rows then columns, by index
  };
  const Entry& entry(Position cell, int digit) const {
    return entries_[static_cast<std::size_t>(2 * (cell.row * width_ + cell.column) + digit)];
  }
  int width_;
  std::vector<Entry> entries_;
};

class Ladder {
 public:
  // hardest: the last technique allowed (Trial allows every one). Without
  // `explain`, steps come without the cells that show them: cheaper, for
  // questions that only need to know whether the board gets solved.
  Ladder(const LineBoard& board, Technique hardest, bool explain = true);

  const LineBoard& board() const { return board_; }
  bool complete() const { return board_.emptyCells() == 0; }

  // The easiest step from the board as it stands, or none when no allowed
  // technique applies. A board found broken has no step, and broken() says so.
  std::optional<Step> next();
  bool broken() const { return broken_.has_value(); }

  void apply(const Step& step) { place(step.cell, step.digit); }

  // Steps until the board is complete, broken or stuck; the steps taken.
  std::vector<Step> run();

  // Trials consult and fill the memo, which must outlive the ladder.
  void useMemo(TrialMemo* memo) { memo_ = memo; }

 private:
  LineFinding& finding(LineId line) { return findings_[IndexOf(line.direction)][line.index]; }
  // The line must be examined again: it changed, or the complete lines beside it did.
  void forget(LineId line);
  // Sets the cell and forgets what the lines through it offered.
  void place(Position cell, int digit);
  std::optional<Step> easiestLineStep();
  std::optional<Step> trial();
  // The trial step for `digit` at `cell` when assuming the other digit
  // breaks the board within kTrialSteps deductions.
  std::optional<Step> trialOf(Position cell, int digit, bool explain) const;

  LineBoard board_;
  Technique hardest_;
  bool explain_;
  std::optional<LineId> broken_;  // the first broken line met
  // What each line offered when last examined, and, as bits by line index,
  // the lines to examine again and those that offer a step.
  std::array<std::array<LineFinding, kMaxSide>, 2> findings_;  // [direction][index], read once examined
  std::array<std::uint64_t, 2> unknown_{};                            // [direction]
  std::array<std::array<std::uint64_t, 2>, kLineTechniques> ready_{};  // [rank][direction]
  TrialMemo* memo_ = nullptr;
  std::array<std::uint64_t, 2> examined_{};  // lines examined so far, by direction
};

}  // namespace zerone::grade
