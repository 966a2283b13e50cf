/*
 * Finds the next deduction on a board, the easiest first, and can string them into a whole solving
 * path. Each line's finding is cached: place marks the lines a digit touches as unknown, and
 * easiestLineStep examines just those before choosing among the ready ones. When no line offers a
 * step, trial assumes a digit and follows a second ladder to a contradiction. next reports a step
 * without placing it, so the caller has to apply it to move on.
 */
#include "zerone/grade/ladder.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace zerone::grade {

Ladder::Ladder(const LineBoard& board, Technique hardest, bool explain)
    : board_(board), hardest_(hardest), explain_(explain) {
  unknown_ = {FullMask(board.count(Direction::Row)), FullMask(board.count(Direction::Column))};
}

// Clears the line at each rank, since its old finding may have been filed under any of them.
void Ladder::forget(LineId line) {
  const auto d = IndexOf(line.direction);
  unknown_[d] |= std::uint64_t{1} << line.index;
  for (auto& ready : ready_) ready[d] &= ~(std::uint64_t{1} << line.index);
}

std::optional<Step> Ladder::next() {
  if (broken_) return std::nullopt;
  std::optional<Step> step = easiestLineStep();
  if (step || broken_ || !Allows(hardest_, Technique::Trial)) return step;
  return trial();
}

std::vector<Step> Ladder::run() {
  std::vector<Step> steps;
  while (!complete()) {
    std::optional<Step> step = next();
    if (!step) break;
    apply(*step);
    steps.push_back(std::move(*step));
  }
  return steps;
}

void Ladder::place(Position cell, int digit) {
  board_.set(cell, digit);
  for (LineId line : {LineId{Direction::Row, cell.row}, LineId{Direction::Column, cell.column}}) {
    forget(line);
    // A complete line may now be a copy, or be copied by a parallel line.
    if (board_.distinct() && board_.complete(line))
      for (int j = 0; j < board_.count(line.direction); ++j) forget({line.direction, j});
  }
}

std::optional<Step> Ladder::easiestLineStep() {
  const Technique lineHardest = Easier(hardest_, Technique::Distinct);
  for (Direction direction : {Direction::Row, Direction::Column}) {
    const auto d = IndexOf(direction);
    // Collects the lines read over this ladder's life; for a trial's chain they say which lines
    // its outcome rested on.
    examined_[d] |= unknown_[d];
    for (std::uint64_t rest = unknown_[d]; rest; rest &= rest - 1) {
      const LineId line{direction, std::countr_zero(rest)};
      LineFinding& found = finding(line) = ExamineLine(board_, line, lineHardest);
      if (found.kind == LineFinding::Kind::Broken) {
        broken_ = line;
        return std::nullopt;
      }
      if (found.kind == LineFinding::Kind::Step) ready_[RankOf(found.technique)][d] |= rest & -rest;
    }
    unknown_[d] = 0;
  }
  // The easiest technique on offer, in its first line.
  std::optional<LineId> best;
  // Rank decides before position: a lower rank in the last column beats a higher one in the first
  // row. Within a rank, rows come before columns and lower indexes first.
  for (int rank = 0; rank < kLineTechniques && !best; ++rank)
    for (Direction direction : {Direction::Row, Direction::Column})
      if (const std::uint64_t ready = ready_[rank][IndexOf(direction)]; ready && !best)
        best = LineId{direction, std::countr_zero(ready)};
  if (!best) return std::nullopt;
  const LineFinding& found = finding(*best);
  Step step{found.technique, CellOf(*best, found.k), found.digit, {}, 0, {}, {}, {}, *best, std::nullopt};
  if (explain_) {
    step.because = Explain(board_, *best, found);
    step.signs = ExplainSigns(board_, *best, found);
  }
  if (step.technique == Technique::Distinct) step.repeats = RepeatedLine(*best, step.because);
  return step;
}

std::optional<Step> Ladder::trial() {
  for (int row = 0; row < board_.height(); ++row)
    for (int column = 0; column < board_.width(); ++column) {
      if (board_.at({row, column}) >= 0) continue;
      for (int digit : {0, 1}) {
        // Assuming the other digit starts nothing in either line: no chain.
        const int assumed = 1 - digit;
        if (!(SensitiveCells(board_, {Direction::Row, row}, assumed) >> column & 1) &&
            !(SensitiveCells(board_, {Direction::Column, column}, assumed) >> row & 1))
          continue;
        if (memo_ && memo_->knownToFail(board_, {row, column}, digit)) continue;
        // Found without explanations, then followed again to explain it.
        if (trialOf({row, column}, digit, false)) return trialOf({row, column}, digit, explain_);
      }
    }
  return std::nullopt;
}

// True when an earlier trial found no contradiction and would find none now: the lines it read
// have the same cells filled, and the complete lines are the same. Digits are not compared, so a
// memo has to serve boards that agree wherever both hold one.
bool TrialMemo::knownToFail(const LineBoard& board, Position cell, int digit) const {
  const Entry& known = entry(cell, digit);
  if (!known.filled || known.complete[0] != board.completeLines(Direction::Row) ||
      known.complete[1] != board.completeLines(Direction::Column))
    return false;
  auto line = known.lines.begin();
  for (Direction direction : {Direction::Row, Direction::Column})
    for (std::uint64_t rest = known.read[IndexOf(direction)]; rest; rest &= rest - 1)
      if (*line++ != board.line({direction, std::countr_zero(rest)}).defined()) return false;
  return true;
}

void TrialMemo::rememberFailure(const LineBoard& board, Position cell, int digit,
                                const std::array<std::uint64_t, 2>& read) {
  // One entry per cell and digit: at width 6, row 1, column 2, digit 1 is 2 * (6 + 2) + 1 = 17.
  Entry& known = entries_[static_cast<std::size_t>(2 * (cell.row * width_ + cell.column) + digit)];
  known.filled = true;
  known.complete = {board.completeLines(Direction::Row), board.completeLines(Direction::Column)};
  known.read = read;
  known.lines.clear();
  // The same walk as in knownToFail, rows then columns by rising index, as the stored masks carry
  // no index of their own.
  for (Direction direction : {Direction::Row, Direction::Column})
    for (std::uint64_t rest = read[IndexOf(direction)]; rest; rest &= rest - 1)
      known.lines.push_back(board.line({direction, std::countr_zero(rest)}).defined());
}

// Assumes the opposite digit on a copy of the board, so board_ stays as it was; a contradiction
// proves digit at the cell. The copy stops at Distinct, which keeps trials from nesting.
std::optional<Step> Ladder::trialOf(Position cell, int digit, bool explain) const {
  // Every line is stuck here, so only the lines the chain touches can offer
  // a step.
  Ladder chain(board_, Technique::Distinct, explain);
  chain.unknown_ = {0, 0};
  chain.place(cell, 1 - digit);

  std::vector<Position> used, set;  // for the explanation only
  std::vector<Step> steps;
  for (int deductions = 0;; ++deductions) {
    std::optional<Step> step = chain.next();
    // Looked at before the limit, so a contradiction showing right after the last allowed
    // deduction still counts.
    if (chain.broken()) {
      const LineId line = *chain.broken_;
      Step found{Technique::Trial, cell, digit, {}, deductions, {}, {}, {}, line, std::nullopt};
      if (!explain) return found;
      found.chain = std::move(steps);
      found.contradiction = LineText(line) + " has no valid completion";
      const std::vector<Position> shown = Explain(chain.board_, line, chain.finding(line));
      used.insert(used.end(), shown.begin(), shown.end());
      // set_difference needs both lists sorted, and unique needs equal cells side by side.
      std::sort(used.begin(), used.end());
      used.erase(std::unique(used.begin(), used.end()), used.end());
      set.push_back(cell);
      std::sort(set.begin(), set.end());
      // What the chain set follows from the assumption and the cells it used.
      std::set_difference(used.begin(), used.end(), set.begin(), set.end(), std::back_inserter(found.because));
      return found;
    }
    // A chain cut off at the limit is remembered like one that ran dry, since the same lines would
    // lead it to the same end.
    if (!step || deductions == kTrialSteps) {
      if (memo_) memo_->rememberFailure(board_, cell, digit, chain.examined_);
      return std::nullopt;
    }
    if (explain) {
      used.insert(used.end(), step->because.begin(), step->because.end());
      set.push_back(step->cell);
      steps.push_back(*step);
    }
    chain.apply(*step);
  }
}

}  // namespace zerone::grade
