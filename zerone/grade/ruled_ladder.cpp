/*
 * Solves boards, with signs or without, from bit masks of the cells that each technique forces in
 * a line. It does so in two ways that share forcedBy and lineBroken: the ladder finds one step at
 * a time, the easiest first, with the cells that explain it, while the closure sets whatever is
 * forced, line by line, until its goals hold digits or nothing moves. Trials join the two: the
 * closure decides quickly whether an assumed digit fails, then a second ladder replays the chain
 * to collect its reasons. Trials expect a board on which the line techniques are already
 * exhausted.
 */
#include "zerone/grade/ruled_ladder.h"

#include <algorithm>
#include <array>
#include <bit>

#include "zerone/grade/ladder.h"
#include "zerone/grade/techniques.h"

namespace zerone::grade {
namespace {

using Mask = std::uint64_t;
using Forced = std::array<Mask, 2>;  // the cells forced to 0, to 1

// Gives no bit for a place outside the mask, so callers can ask for the neighbours k - 1 or k + 2
// of a cell at the end of a line without shifting by a bad amount.
constexpr Mask Bit(int k) { return k >= 0 && k < 64 ? Mask{1} << k : 0; }

// A line's mask has bit k for its cell k: the column in a row, the row in a column.
Position cellOf(Direction d, int index, int k) { return d == Direction::Row ? Position{index, k} : Position{k, index}; }

// A sign along the line, between its cells k and k + 1.
Sign signAt(Direction d, int index, int k, SignKind kind) { return {cellOf(d, index, k), cellOf(d, index, k + 1), kind}; }

// Cells k, k + 1 both empty and joined by a sign of `mask`: bit k.
Mask emptyPairs(Mask mask, Mask empty) { return mask & empty & empty >> 1; }

// The x pairs of empty cells, taken apart from the lowest: each takes one
// digit of each kind.
Mask disjointPairs(Mask pairs) {
  Mask taken = 0;
  for (; pairs; pairs &= pairs - 1) {
    const Mask low = pairs & -pairs;
    if (!(taken & (low >> 1))) taken |= low;
    // Pair k + 1 shares a cell with pair k, so it cannot be counted beside it. Of the pairs at 0,
    // 1 and 2, joining cells 0 to 3, those at 0 and 2 are taken.
    pairs &= ~(low << 1);
  }
  return taken;
}

// A sign's bit is that of the first of its two cells, so each sign is read both ways: the shift
// left passes the digit of cell k on to k + 1, the shift right passes that of k + 1 back to k.
// With a 0 in cell 2 and a sign at bit 2, cell 3 gets 0 if the sign is equal and 1 if it is
// opposite.
Forced signForced(const CountedLine& line, Mask empty, const LineSigns& signs) {
  Forced forced{0, 0};
  for (int digit = 0; digit < 2; ++digit) {
    const Mask own = line.of(digit);
    forced[digit] |= empty & ((own & signs.equal) << 1 | (own >> 1 & signs.equal));
    forced[1 - digit] |= empty & ((own & signs.opposite) << 1 | (own >> 1 & signs.opposite));
  }
  return forced;
}

// Two empty cells joined by an equal sign cannot both take the digit that stands next to them, as
// that would make three in a row. With a 0 in cell 1 and such a pair at cells 2 and 3, both become
// 1; `own << 1` sees a digit before the pair, `own >> 2` one after it.
Forced signRunForced(const CountedLine& line, Mask empty, const LineSigns& signs) {
  Forced forced{0, 0};
  const Mask pairs = emptyPairs(signs.equal, empty);
  for (int digit = 0; digit < 2; ++digit) {
    const Mask own = line.of(digit);
    const Mask beside = pairs & (own << 1 | own >> 2);
    forced[1 - digit] |= beside | beside << 1;
  }
  return forced;
}

// Works from the room left for each digit. An equal pair needs room for two, so with less it takes
// the other digit. Each opposite pair uses up exactly one of each: in a line of six with two 0s
// set, one opposite pair takes the last 0, and the empty cells outside it become 1.
Forced signCountForced(const CountedLine& line, Mask empty, int n, const LineSigns& signs) {
  Forced forced{0, 0};
  const Mask equal = emptyPairs(signs.equal, empty), opposite = disjointPairs(emptyPairs(signs.opposite, empty));
  const Mask rest = empty & ~(opposite | opposite << 1);
  for (int digit = 0; digit < 2; ++digit) {
    const int room = n / 2 - line.count[digit];
    if (room < 2) forced[1 - digit] |= equal | equal << 1;
    // Without the test for `opposite`, a line with no such pair and no room left would match as 0
    // equal to 0, though no sign plays a part.
    if (opposite && room == std::popcount(opposite)) forced[1 - digit] |= rest;
  }
  return forced;
}

// Only the cells forced to one digit.
Forced exclusive(const LineOptions& options, Mask empty) {
  // A cell that can take neither digit lands in neither mask; such a line has to be caught by
  // lineBroken, not here.
  return {empty & options.canZero & ~options.canOne, empty & options.canOne & ~options.canZero};
}

// Leaves out the comparison with complete lines, which is what separates Line from Distinct.
LineOptions plainOptions(const RuledLines& board, Direction d, int index) {
  const CountedLine& line = board.line(d, index);
  const LineSigns& signs = board.signs(d, index);
  return signs.any() ? signedLineOptions(line.zeros, line.ones, board.length(d), signs)
                     : lineOptions(line.zeros, line.ones, board.length(d));
}

Forced forcedBy(Technique technique, const RuledLines& board, Direction d, int index) {
  const CountedLine& line = board.line(d, index);
  const Mask empty = board.empty(d, index);
  const int n = board.length(d);
  if (empty == 0) return {0, 0};
  switch (technique) {
    case Technique::Sign: return signForced(line, empty, board.signs(d, index));
    case Technique::SignRun: return signRunForced(line, empty, board.signs(d, index));
    case Technique::SignCount: return signCountForced(line, empty, n, board.signs(d, index));
    case Technique::Line: return exclusive(plainOptions(board, d, index), empty);
    case Technique::Distinct: {
      if (!board.distinct()) return {0, 0};
      // Keeps only what the complete lines add, so that a cell the line settles by itself is not
      // credited to Distinct.
      const Forced line = exclusive(plainOptions(board, d, index), empty), all = exclusive(board.options(d, index), empty);
      return {all[0] & ~line[0], all[1] & ~line[1]};
    }
    default: return SimpleForced(technique, line, empty, n);
  }
}

bool hasSignTechnique(Technique t) { return t == Technique::Sign || t == Technique::SignRun || t == Technique::SignCount; }

// Whether the line breaks a rule as far as the techniques up to `hardest` see.
bool lineBroken(const RuledLines& board, Direction d, int index, Technique hardest) {
  // The options cover runs, counts and signs together, and also reveal a line that breaks no rule
  // yet but has no completion. Below Line only the digits already set are judged, for example four
  // 0s in a line of six.
  if (RuledAllows(hardest, Technique::Line)) {
    if (plainOptions(board, d, index).impossible()) return true;
  } else {
    const CountedLine& line = board.line(d, index);
    const int n = board.length(d);
    const LineSigns& signs = board.signs(d, index);
    // Bit k tells whether cells k and k + 1 both hold digits and differ, in step with the sign
    // bits, so an equal sign over it is broken; `same` does this for opposite signs.
    const Mask differ = (line.zeros & line.ones >> 1) | (line.ones & line.zeros >> 1);
    const Mask same = (line.zeros & line.zeros >> 1) | (line.ones & line.ones >> 1);
    if (RunsOfThree(line.zeros) | RunsOfThree(line.ones) || 2 * line.count[0] > n || 2 * line.count[1] > n ||
        (signs.equal & differ) || (signs.opposite & same))
      return true;
  }
  return board.repeats(d, index) || (RuledAllows(hardest, Technique::Distinct) && board.options(d, index).impossible());
}

}  // namespace

const std::vector<Technique>& RuledLineTechniques() {
  // Must stay in the same order as kOrder below: next() and closeLines walk this list while
  // RuledAllows compares ranks.
  static const std::vector<Technique> order = {Technique::Pair,     Technique::Sandwich, Technique::Sign,
                                               Technique::Half,     Technique::SignRun,  Technique::Count,
                                               Technique::SignCount, Technique::Line,    Technique::Distinct};
  return order;
}

namespace {

// Each technique's place in the ruled order (Trial and Guess after the
// line techniques), by the enumeration's value; asked at every line.
constexpr std::array<int, 11> kRank = [] {
  std::array<int, 11> rank{};
  constexpr Technique kOrder[] = {Technique::Pair,      Technique::Sandwich, Technique::Sign,     Technique::Half,
                                  Technique::SignRun,   Technique::Count,    Technique::SignCount, Technique::Line,
                                  Technique::Distinct,  Technique::Trial,    Technique::Guess};
  // Turns the order inside out, from place to technique into technique to place. Sign gets 2 and
  // Half gets 3, so a ladder that stops at Sign has Pair and Sandwich but not Half.
  for (int k = 0; k < 11; ++k) rank[static_cast<std::size_t>(kOrder[k])] = k;
  return rank;
}();

}  // namespace

bool RuledAllows(Technique hardest, Technique technique) {
  // Guess counts as Trial here, so Guess itself is not allowed under any limit.
  if (hardest == Technique::Guess) hardest = Technique::Trial;
  return kRank[static_cast<std::size_t>(technique)] <= kRank[static_cast<std::size_t>(hardest)];
}

RuledLadder::RuledLadder(const Board& board, Technique hardest, bool explain)
    : board_(board), rules_(board), hardest_(hardest), explain_(explain) {}

// Records the first broken line, rows before columns. Once set, broken_ ends the ladder for good,
// and a trial's replay reports brokenLine_ as its contradiction.
bool RuledLadder::checkBroken() {
  for (const Direction d : kDirections)
    for (int index = 0; index < board_.count(d); ++index)
      if (lineBroken(board_, d, index, hardest_)) {
        broken_ = true;
        brokenLine_ = LineId{d, index};
        return true;
      }
  return false;
}

// Returns the first forced cell of the first line that has one, and leaves the board as it is. The
// masks are worked out afresh on each call, so nothing has to be invalidated after a cell is set.
// The rest of the method only gathers the cells and signs that show why.
std::optional<Step> RuledLadder::lineStep(Technique technique) {
  for (const Direction d : kDirections)
    for (int index = 0; index < board_.count(d); ++index) {
      const Forced forced = forcedBy(technique, board_, d, index);
      const Mask any = forced[0] | forced[1];
      if (!any) continue;
      const int k = std::countr_zero(any);
      const int digit = forced[1] >> k & 1;
      Step step{technique, cellOf(d, index, k), digit, {}, 0, {}, {}, {}, LineId{d, index}, std::nullopt};
      if (!explain_) return step;
      const CountedLine& line = board_.line(d, index);
      const LineSigns& signs = board_.signs(d, index);
      const Mask other = line.of(1 - digit), empty = board_.empty(d, index);
      Mask because = 0;
      const auto addSigns = [&](Mask equal, Mask opposite) {
        for (Mask m = equal; m; m &= m - 1) step.signs.push_back(signAt(d, index, std::countr_zero(m), SignKind::Equal));
        for (Mask m = opposite; m; m &= m - 1)
          step.signs.push_back(signAt(d, index, std::countr_zero(m), SignKind::Opposite));
      };
      switch (technique) {
        case Technique::Pair:
          // The two equal digits lie either after the cell or before it; when both hold, those
          // after it are shown.
          because = (other >> 1 & other >> 2 & Bit(k)) ? Bit(k + 1) | Bit(k + 2) : Bit(k - 1) | Bit(k - 2);
          break;
        case Technique::Sandwich: because = Bit(k - 1) | Bit(k + 1); break;
        case Technique::Half: because = other; break;
        case Technique::Sign: {
          // The neighbour whose digit the sign passes on.
          const Mask defined = line.defined();
          const bool before = (signs.any() & Bit(k - 1)) && (defined & Bit(k - 1));
          const int at = before ? k - 1 : k;
          because = before ? Bit(k - 1) : Bit(k + 1);
          addSigns(signs.equal & Bit(at), signs.opposite & Bit(at));
          break;
        }
        case Technique::SignRun: {
          const Mask pair = emptyPairs(signs.equal, empty);
          // `at` is the first cell of the joined pair, whichever of its two cells k is, so the
          // digit that forces it stands at `at` - 1 or `at` + 2.
          const int at = (pair & Bit(k)) ? k : k - 1;
          because = (other & Bit(at - 1)) ? Bit(at - 1) : Bit(at + 2);
          addSigns(Bit(at), 0);
          break;
        }
        case Technique::SignCount: {
          const Mask pair = emptyPairs(signs.equal, empty);
          because = other;
          const int at = (pair & Bit(k)) ? k : k - 1;
          // Tells the two reasons of signCountForced apart: an equal pair with room for fewer than
          // two of the other digit, or else the opposite pairs that use up its room.
          if ((pair & Bit(at)) && board_.length(d) / 2 - line.count[1 - digit] < 2) addSigns(Bit(at), 0);
          else addSigns(0, disjointPairs(emptyPairs(signs.opposite, empty)));
          break;
        }
        case Technique::Distinct:
          because = line.defined();
          for (int o = 0; o < board_.count(d); ++o) {
            const CountedLine& copy = board_.line(d, o);
            // Only a complete line that agrees with every digit set here could be repeated, so
            // only those are shown as reasons.
            if (o == index || !board_.complete(d, o) || (copy.ones & line.zeros) || (copy.zeros & line.ones)) continue;
            for (int j = 0; j < board_.length(d); ++j) step.because.push_back(cellOf(d, o, j));
          }
          break;
        default:  // Count, Line: the line as it stands
          because = line.defined();
          addSigns(signs.equal, signs.opposite);
      }
      for (Mask m = because & line.defined(); m; m &= m - 1) step.because.push_back(cellOf(d, index, std::countr_zero(m)));
      std::sort(step.because.begin(), step.because.end());
      if (technique == Technique::Distinct) step.repeats = RepeatedLine(LineId{d, index}, step.because);
      return step;
    }
  return std::nullopt;
}

// Proposes a step without setting it: until apply() is called, the same step comes back. A
// technique is tried on every line before a harder one is tried on any.
std::optional<Step> RuledLadder::next() {
  if (broken_ || complete() || checkBroken()) return std::nullopt;
  for (const Technique technique : RuledLineTechniques()) {
    // The list runs in rank order, so nothing after the first technique that is not allowed can be
    // allowed either.
    if (!RuledAllows(hardest_, technique)) break;
    if (hasSignTechnique(technique) && !board_.hasSigns()) continue;
    if (technique == Technique::Distinct && !board_.distinct()) continue;
    if (std::optional<Step> step = lineStep(technique)) return step;
  }
  // The ladder that replays a chain stops at Distinct, so a trial does not start further trials
  // inside itself.
  return RuledAllows(hardest_, Technique::Trial) && hardest_ == Technique::Trial ? trial() : std::nullopt;
}

std::optional<Step> RuledLadder::trialOf(Position cell, int digit) const {
  if (!TrialFails(board_, cell, 1 - digit)) return std::nullopt;
  // The chain in the ladder's steps, for its reasons: the closure's few
  // deductions may come to more steps in the ladder's order.
  RuledLadder chain(board_, rules_, Technique::Distinct, explain_);
  chain.board_.set(cell, 1 - digit);
  std::vector<Step> steps;
  // Counts the steps set before the contradiction shows, which may exceed kTrialSteps, as that
  // bound applies to the closure only.
  for (int deductions = 0;; ++deductions) {
    std::optional<Step> step = chain.next();
    if (chain.broken()) {
      Step found{Technique::Trial, cell, digit, {}, deductions, {}, {}, {}, chain.brokenLine_, std::nullopt};
      if (!explain_) return found;
      for (const Step& s : steps) found.because.insert(found.because.end(), s.because.begin(), s.because.end());
      // Digits set along the chain, and the assumed one, are consequences of the trial; what
      // remains are the cells that already stood on the board.
      for (const Step& s : steps) std::erase(found.because, s.cell);
      std::erase(found.because, cell);
      std::sort(found.because.begin(), found.because.end());
      found.because.erase(std::unique(found.because.begin(), found.because.end()), found.because.end());
      found.chain = std::move(steps);
      found.contradiction = LineText(*chain.brokenLine_) + " has no valid completion";
      return found;
    }
    if (!step) return std::nullopt;
    chain.apply(*step);
    if (explain_) steps.push_back(std::move(*step));
  }
}

std::optional<Step> RuledLadder::trial() {
  for (int row = 0; row < board_.height(); ++row)
    for (int column = 0; column < board_.width(); ++column) {
      if (board_.at({row, column}) >= 0) continue;
      for (int digit = 0; digit < 2; ++digit)
        if (std::optional<Step> step = trialOf({row, column}, digit)) return step;
    }
  return std::nullopt;
}

std::vector<Step> RuledLadder::run() {
  std::vector<Step> steps;
  while (std::optional<Step> step = next()) {
    apply(*step);
    steps.push_back(std::move(*step));
  }
  return steps;
}

namespace {

// The line techniques' closure, from the lines in `dirty` on; with a
// bound, stuck once it has set that many cells.
bool reached(const RuledLines& board, const std::vector<Position>& goals) {
  // No goals means running to the end; without this line an empty list would count as reached at
  // once.
  if (goals.empty()) return false;
  for (const Position goal : goals)
    if (board.at(goal) < 0) return false;
  return true;
}

// Takes lines off `dirty`, rows first, and puts back those that a new digit may affect. It ends
// because only empty cells are set. With goals it may return Reached while much of the board is
// still empty.
Closed closeLines(RuledLines& board, Technique hardest, const std::vector<Position>& goals, std::array<Mask, 2> dirty,
                  int bound = -1) {
  // From Line on, the line's options hold every technique before them.
  const bool whole = RuledAllows(hardest, Technique::Line);
  std::array<Technique, 9> allowed;
  std::size_t count = 0;
  for (const Technique technique : RuledLineTechniques())
    if (RuledAllows(hardest, technique) && (board.hasSigns() || !hasSignTechnique(technique))) allowed[count++] = technique;
  while (dirty[0] | dirty[1]) {
    const Direction d = dirty[0] ? Direction::Row : Direction::Column;
    const int index = std::countr_zero(dirty[IndexOf(d)]);
    dirty[IndexOf(d)] &= dirty[IndexOf(d)] - 1;
    // Comes before the test for empty cells, so that a line just filled is still checked against
    // the rules.
    if (lineBroken(board, d, index, hardest)) return Closed::Broken;
    const Mask empty = board.empty(d, index);
    if (!empty) continue;
    Forced forced{0, 0};
    if (whole) {
      forced = exclusive(RuledAllows(hardest, Technique::Distinct) ? board.options(d, index) : plainOptions(board, d, index), empty);
    } else {
      for (std::size_t t = 0; t < count; ++t) {
        const Forced more = forcedBy(allowed[t], board, d, index);
        forced[0] |= more[0];
        forced[1] |= more[1];
      }
    }
    // One cell forced both ways by different techniques has no digit left.
    if (forced[0] & forced[1]) return Closed::Broken;
    for (int digit = 0; digit < 2; ++digit)
      for (Mask m = forced[digit]; m; m &= m - 1) {
        // With a bound of 6, six cells are set and the seventh returns Stuck. Lines are still
        // examined after the sixth, so a break that shows by then counts.
        if (bound >= 0 && bound-- == 0) return Closed::Stuck;
        const Position p = cellOf(d, index, std::countr_zero(m));
        board.set(p, digit);
        dirty[0] |= Bit(p.row);
        dirty[1] |= Bit(p.column);
        // A line that has just become complete limits all the lines beside it, so they are looked
        // at again even though none of their cells changed.
        if (board.distinct())
          for (const Direction e : kDirections)
            if (board.complete(e, e == Direction::Row ? p.row : p.column)) dirty[IndexOf(e)] |= board.full(Across(e));
      }
    if (reached(board, goals)) return Closed::Reached;
  }
  return board.emptyCells() == 0 ? Closed::Complete : Closed::Stuck;
}

std::array<Mask, 2> everyLine(const RuledLines& board) { return {FullMask(board.height()), FullMask(board.width())}; }

}  // namespace

// Works on a copy. False means only that no break showed within the bound, not that the digit is
// right.
bool TrialFails(const RuledLines& board, Position cell, int digit) {
  // The board is stuck, so only the lines through the cell change.
  RuledLines trial = board;
  trial.set(cell, digit);
  return closeLines(trial, Technique::Distinct, {}, {Bit(cell.row), Bit(cell.column)}, kTrialSteps) == Closed::Broken;
}

// Fills `board` in place, so callers that need it afterwards pass a copy. When Trial is allowed,
// it alternates between closing the lines and setting a single cell by trial.
Closed RuledClose(RuledLines& board, Technique hardest, const std::vector<Position>& goals) {
  if (reached(board, goals)) return Closed::Reached;
  const Technique lines = hardest == Technique::Trial ? Technique::Distinct : hardest;
  for (;;) {
    const Closed closed = closeLines(board, lines, goals, everyLine(board));
    if (closed != Closed::Stuck || hardest != Technique::Trial) return closed;
    // A cell whose other digit fails.
    bool found = false;
    // Stops at the first cell found, because the line techniques may go on from it and each trial
    // needs a copy of the board.
    for (int row = 0; row < board.height() && !found; ++row)
      for (int column = 0; column < board.width() && !found; ++column) {
        if (board.at({row, column}) >= 0) continue;
        for (int digit = 0; digit < 2 && !found; ++digit)
          if (TrialFails(board, {row, column}, 1 - digit)) {
            board.set({row, column}, digit);
            found = true;
          }
      }
    if (!found) return Closed::Stuck;
    if (reached(board, goals)) return Closed::Reached;
  }
}

}  // namespace zerone::grade
