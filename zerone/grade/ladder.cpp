#include "zerone/grade/ladder.h"

#include <algorithm>
#include <iterator>

namespace zerone::grade {

Ladder::Ladder(const HumanBoard& board, Technique hardest, bool explain)
    : board_(board), hardest_(hardest), explain_(explain) {}

std::optional<Step> Ladder::next() {
  if (broken_) return std::nullopt;
  std::optional<Step> step = easiestLineStep();
  if (step || broken_ || hardest_ < Technique::Trial) return step;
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
    if (board_.complete(line))
      for (int j = 0; j < board_.size(); ++j) forget({line.direction, j});
  }
}

std::optional<Step> Ladder::easiestLineStep() {
  const Technique lineHardest = std::min(hardest_, Technique::Distinct);
  std::optional<LineId> best;
  for (Direction direction : {Direction::Row, Direction::Column})
    for (int i = 0; i < board_.size(); ++i) {
      Entry& line = entry({direction, i});
      if (!line.known) line = {true, ExamineLine(board_, {direction, i}, lineHardest)};
      if (line.finding.kind == LineFinding::Kind::Broken) {
        broken_ = LineId{direction, i};
        return std::nullopt;
      }
      if (line.finding.kind == LineFinding::Kind::Step &&
          (!best || line.finding.technique < entry(*best).finding.technique))
        best = LineId{direction, i};
    }
  if (!best) return std::nullopt;
  const LineFinding& found = entry(*best).finding;
  Step step{found.technique, CellOf(*best, found.k), found.digit, {}};
  if (explain_) step.because = Explain(board_, *best, found);
  return step;
}

std::optional<Step> Ladder::trial() {
  for (int row = 0; row < board_.size(); ++row)
    for (int column = 0; column < board_.size(); ++column) {
      if (board_.at({row, column}) >= 0) continue;
      for (int digit : {0, 1})
        // Found without explanations, then followed again to explain it.
        if (trialOf({row, column}, digit, false)) return trialOf({row, column}, digit, explain_);
    }
  return std::nullopt;
}

std::optional<Step> Ladder::trialOf(Position cell, int digit, bool explain) const {
  // Every line is stuck here, so only the lines the chain touches can offer
  // a step.
  Ladder chain(board_, Technique::Distinct, explain);
  for (auto& direction : chain.entries_)
    for (Entry& line : direction) line = {true, {}};
  chain.place(cell, 1 - digit);

  std::vector<Position> used, set{cell};
  for (int deductions = 0;; ++deductions) {
    std::optional<Step> step = chain.next();
    if (chain.broken()) {
      Step found{Technique::Trial, cell, digit, {}, deductions};
      if (!explain) return found;
      const LineId line = *chain.broken_;
      const std::vector<Position> shown = Explain(chain.board_, line, chain.entry(line).finding);
      used.insert(used.end(), shown.begin(), shown.end());
      std::sort(used.begin(), used.end());
      used.erase(std::unique(used.begin(), used.end()), used.end());
      std::sort(set.begin(), set.end());
      // What the chain set follows from the assumption and the cells it used.
      std::set_difference(used.begin(), used.end(), set.begin(), set.end(), std::back_inserter(found.because));
      return found;
    }
    if (!step || deductions == kTrialSteps) return std::nullopt;
    used.insert(used.end(), step->because.begin(), step->because.end());
    set.push_back(step->cell);
    chain.apply(*step);
  }
}

}  // namespace zerone::grade
