// One line's techniques, each as bit operations on the line's masks: cell k
// is bit k, so "k+1 and k+2 hold 1" is (ones >> 1) & (ones >> 2) at bit k.
// Each technique gives every cell it forces at once, as two masks.
#include "zerone/grade/techniques.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <utility>

#include "zerone/board/line_cache.h"
#include "zerone/rules/line_options.h"

namespace zerone::grade {
namespace {

using Mask = std::uint64_t;

constexpr Mask Bit(int k) { return Mask{1} << k; }
int lowest(Mask mask) { return std::countr_zero(mask); }

// The cells a technique forces to 0 and to 1.
struct Forced {
  Mask zero = 0, one = 0;
  Mask any() const { return zero | one; }
  void add(int digit, Mask cells) { (digit ? one : zero) |= cells; }
};

// Two equal neighbours: the cells on either side take the other digit.
Forced pairs(const CountedLine& line, Mask empty, int, const LineSigns&) {
  Forced forced;
  for (int digit : {0, 1}) {
    const Mask own = line.of(digit);
    forced.add(1 - digit, empty & ((own >> 1 & own >> 2) | (own << 1 & own << 2)));
  }
  return forced;
}

// An empty cell between two equal digits takes the other digit.
Forced sandwiches(const CountedLine& line, Mask empty, int, const LineSigns&) {
  Forced forced;
  for (int digit : {0, 1}) forced.add(1 - digit, empty & line.of(digit) << 1 & line.of(digit) >> 1);
  return forced;
}

// A line that holds half its cells of one digit: the rest take the other.
Forced halves(const CountedLine& line, Mask empty, int n, const LineSigns&) {
  Forced forced;
  for (int digit : {0, 1})
    if (line.count[digit] == n / 2) forced.add(1 - digit, empty);
  return forced;
}

// One digit of a kind left: a cell where it would leave three of the other
// digit in a row elsewhere takes the other digit.
Forced counts(const CountedLine& line, Mask empty, int n, const LineSigns&) {
  Forced forced;
  if (n - line.count[0] - line.count[1] < 2) return forced;
  for (int digit : {0, 1}) {
    if (line.count[digit] != n / 2 - 1) continue;
    const Mask other = line.of(1 - digit);
    for (Mask rest = empty; rest; rest &= rest - 1)
      if (RunsOfThree(other | (empty & ~(rest & -rest)))) forced.add(1 - digit, rest & -rest);
  }
  return forced;
}

// Cells k, k + 1 both empty and joined by a sign of `mask`: bit k.
Mask emptyPairs(Mask mask, Mask empty) { return mask & empty & empty >> 1; }

// The x pairs of empty cells, taken apart from the lowest: each takes one
// digit of each kind.
Mask disjointPairs(Mask pairs) {
  Mask taken = 0;
  for (; pairs; pairs &= pairs - 1) {
    const Mask low = pairs & -pairs;
    if (!(taken & (low >> 1))) taken |= low;
    pairs &= ~(low << 1);
  }
  return taken;
}

// A sign beside a digit: the other cell takes the same digit (=) or the
// other (x).
Forced signs(const CountedLine& line, Mask empty, int, const LineSigns& along) {
  Forced forced;
  for (int digit : {0, 1}) {
    const Mask own = line.of(digit);
    forced.add(digit, empty & ((own & along.equal) << 1 | (own >> 1 & along.equal)));
    forced.add(1 - digit, empty & ((own & along.opposite) << 1 | (own >> 1 & along.opposite)));
  }
  return forced;
}

// Two empty cells joined by = beside a digit: both take the other digit,
// or the three would be a run.
Forced signRuns(const CountedLine& line, Mask empty, int, const LineSigns& along) {
  Forced forced;
  const Mask pairs = emptyPairs(along.equal, empty);
  for (int digit : {0, 1}) {
    const Mask own = line.of(digit);
    const Mask beside = pairs & (own << 1 | own >> 2);
    forced.add(1 - digit, beside | beside << 1);
  }
  return forced;
}

// What the signs take of a line's half of a digit: = needs room for two,
// and x pairs each take one of each, so when they take all the room left
// the rest of the line takes the other digit.
Forced signCounts(const CountedLine& line, Mask empty, int n, const LineSigns& along) {
  Forced forced;
  const Mask equal = emptyPairs(along.equal, empty), opposite = disjointPairs(emptyPairs(along.opposite, empty));
  const Mask rest = empty & ~(opposite | opposite << 1);
  for (int digit : {0, 1}) {
    const int room = n / 2 - line.count[digit];
    if (room < 2) forced.add(1 - digit, equal | equal << 1);
    if (opposite && room == std::popcount(opposite)) forced.add(1 - digit, rest);
  }
  return forced;
}

using Finder = Forced (*)(const CountedLine&, Mask, int, const LineSigns&);
// The techniques within a line short of whole-line reasoning, in ladder
// order: those of a line with signs, and those that ask nothing of signs,
// for the lines without, which are most. Each table is walked as itself,
// so that its calls are known where it is walked.
constexpr std::pair<Technique, Finder> kSignedTechniques[] = {
    {Technique::Pair, pairs},   {Technique::Sandwich, sandwiches}, {Technique::Sign, signs},
    {Technique::Half, halves},  {Technique::SignRun, signRuns},    {Technique::Count, counts},
    {Technique::SignCount, signCounts},
};
constexpr std::pair<Technique, Finder> kPlainTechniques[] = {
    {Technique::Pair, pairs}, {Technique::Sandwich, sandwiches}, {Technique::Half, halves}, {Technique::Count, counts}};


// What every valid completion of the line that keeps its signs agrees on,
// in `forced`; false when the line has no such completion.
bool wholeLine(const CountedLine& line, Mask empty, int n, const LineSigns& along, Forced& forced) {
  const LineOptions options = LineRuleOptions(line, n, along);
  forced = {empty & options.canZero & ~options.canOne, empty & options.canOne & ~options.canZero};
  return !options.impossible();
}

// Counts no further than a cap, on numbers at most the cap.
std::uint64_t addCapped(std::uint64_t a, std::uint64_t b, std::uint64_t cap) { return std::min(cap, a + b); }
std::uint64_t mulCapped(std::uint64_t a, std::uint64_t b, std::uint64_t cap) {
  return a == 0 || b == 0 ? 0 : a > cap / b ? cap : std::min(cap, a * b);
}

// Completions of a line are counted by a programme over its cells, by the
// last digit and its run (one 0, two 0s, one 1, two 1s) and the number of
// 1s so far.
constexpr int kStates = 4;
constexpr int digitOf(int state) { return state / 2; }
using StateCounts = std::array<std::array<std::uint64_t, kMaxSide / 2 + 1>, kStates>;  // [state][ones]
using CellCounts = std::array<std::array<std::uint64_t, 2>, kMaxSide>;                // [cell][digit]

// For every cell and digit, the number of valid completions of the line
// with that digit there, counting no further than cap: the fillings of the
// cells before it that end in each state, times the fillings after it that
// go on from that state.
void completionsByCell(Mask zeros, Mask ones, int n, std::uint64_t cap, CellCounts& out) {
  thread_local std::array<StateCounts, kMaxSide> forward, backward;
  out = {};
  if (n % 2 != 0) return;  // no line of odd length is balanced
  const int half = n / 2;
  const auto zeroFits = [&](int i) { return !(ones >> i & 1); };
  const auto oneFits = [&](int i) { return !(zeros >> i & 1); };
  forward[0] = {};
  if (zeroFits(0)) forward[0][0][0] = 1;
  if (oneFits(0) && half >= 1) forward[0][2][1] = 1;
  for (int i = 1; i < n; ++i) {
    const StateCounts& before = forward[i - 1];
    StateCounts& here = forward[i];
    here = {};
    for (int k = 0; k <= half; ++k) {
      if (zeroFits(i)) {
        here[0][k] = addCapped(before[2][k], before[3][k], cap);
        here[1][k] = before[0][k];
      }
      if (oneFits(i) && k >= 1) {
        here[2][k] = addCapped(before[0][k - 1], before[1][k - 1], cap);
        here[3][k] = before[2][k - 1];
      }
    }
  }
  for (auto& state : backward[n - 1]) {
    state = {};
    state[half] = 1;
  }
  for (int i = n - 2; i >= 0; --i) {
    const StateCounts& after = backward[i + 1];
    StateCounts& here = backward[i];
    here = {};
    for (int state = 0; state < kStates; ++state)
      for (int k = 0; k <= half; ++k) {
        std::uint64_t total = 0;
        if (zeroFits(i + 1) && state != 1) total = after[digitOf(state) == 0 ? 1 : 0][k];
        if (oneFits(i + 1) && state != 3 && k < half)
          total = addCapped(total, after[digitOf(state) == 1 ? 3 : 2][k + 1], cap);
        here[state][k] = total;
      }
  }
  for (int i = 0; i < n; ++i) {
    out[i] = {0, 0};
    for (int state = 0; state < kStates; ++state)
      for (int k = 0; k <= half; ++k)
        out[i][digitOf(state)] =
            addCapped(out[i][digitOf(state)], mulCapped(forward[i][state][k], backward[i][state][k], cap), cap);
  }
}

// The complete parallel lines that agree with the line's digits, and so
// could be copied by it: bit j for line j.
Mask copyableLines(const LineBoard& board, LineId line) {
  if (!board.distinct()) return 0;
  const CountedLine& digits = board.line(line);
  Mask copyable = 0;
  for (Mask rest = board.completeLines(line.direction) & ~Bit(line.index); rest; rest &= rest - 1) {
    const CountedLine& candidate = board.line({line.direction, lowest(rest)});
    if (!(candidate.ones & digits.zeros) && !(candidate.zeros & digits.ones)) copyable |= rest & -rest;
  }
  return copyable;
}

// The copyable lines that hold `digit` at cell k.
Mask copiesWith(const LineBoard& board, LineId line, Mask copyable, int k, int digit) {
  Mask copies = 0;
  for (Mask rest = copyable; rest; rest &= rest - 1)
    if (board.line({line.direction, lowest(rest)}).of(digit) & Bit(k)) copies |= rest & -rest;
  return copies;
}

// A completion equal to a complete parallel line is ruled out: a digit is
// impossible in a cell when every completion with it there is such a copy.
LineFinding distinct(const LineBoard& board, LineId line) {
  const Mask copyable = copyableLines(board, line);
  if (!copyable) return {};
  const CountedLine& digits = board.line(line);
  const int n = board.length(line.direction);
  std::optional<CellCounts> completions;  // counted once, where the options cannot decide
  const auto onlyCopies = [&](int k, int digit) {
    const Mask copies = copiesWith(board, line, copyable, k, digit);
    if (!copies) return false;
    Mask copiedZeros = 0, copiedOnes = 0;
    for (Mask rest = copies; rest; rest &= rest - 1) {
      copiedZeros |= board.line({line.direction, lowest(rest)}).zeros;
      copiedOnes |= board.line({line.direction, lowest(rest)}).ones;
    }
    const LineOptions options = lineOptions(digits.zeros | (digit ? 0 : Bit(k)),
                                                            digits.ones | (digit ? Bit(k) : 0), n);
    // A completion with a digit that no copy holds in its cell is no copy.
    if ((options.canZero & ~copiedZeros) | (options.canOne & ~copiedOnes)) return false;
    // One copy that holds every option is the one completion.
    if (std::popcount(copies) == 1) return true;
    // The copies are distinct completions, so no more completions than
    // copies means they are all copies.
    if (!completions) {
      completions.emplace();
      completionsByCell(digits.zeros, digits.ones, n, std::uint64_t{kMaxSide} + 1, *completions);
    }
    return (*completions)[k][digit] <= static_cast<std::uint64_t>(std::popcount(copies));
  };
  for (Mask rest = board.empty(line); rest; rest &= rest - 1) {
    const int k = lowest(rest);
    const bool noZero = onlyCopies(k, 0), noOne = onlyCopies(k, 1);
    if (noZero && noOne) return LineFinding::Contradiction();
    if (noZero || noOne)
      return {LineFinding::Kind::Step, Technique::Distinct, static_cast<std::uint8_t>(k),
              static_cast<std::uint8_t>(noZero ? 1 : 0)};
  }
  return {};
}

// A complete line equal to another complete parallel line, where lines
// must differ, or -1.
int copiedLine(const LineBoard& board, LineId line) {
  if (!board.complete(line) || !board.distinct()) return -1;
  for (Mask rest = board.completeLines(line.direction) & ~Bit(line.index); rest; rest &= rest - 1)
    if (board.line({line.direction, lowest(rest)}).ones == board.line(line).ones) return lowest(rest);
  return -1;
}

// The two cells of each sign that their digits break: bit k for a sign
// between cells k and k + 1.
Mask brokenSigns(const CountedLine& digits, const LineSigns& along) {
  const Mask differ = (digits.zeros & digits.ones >> 1) | (digits.ones & digits.zeros >> 1);
  const Mask same = (digits.zeros & digits.zeros >> 1) | (digits.ones & digits.ones >> 1);
  return (along.equal & differ) | (along.opposite & same);
}

// The line already breaks a rule: a run of three, more than half of a
// digit, a sign its digits break, or it copies another complete line.
bool breaksRule(const LineBoard& board, LineId line) {
  const CountedLine& digits = board.line(line);
  const int n = board.length(line.direction);
  return RunsOfThree(digits.zeros) || RunsOfThree(digits.ones) || digits.count[0] > n / 2 ||
         digits.count[1] > n / 2 || copiedLine(board, line) >= 0 ||
         (board.hasSigns() && brokenSigns(digits, board.signs(line)));
}

std::vector<Position> cellsOf(LineId line, Mask mask) {
  std::vector<Position> cells;
  for (; mask; mask &= mask - 1) cells.push_back(CellOf(line, lowest(mask)));
  return cells;
}

void addLine(std::vector<Position>& cells, const LineBoard& board, LineId line) {
  const std::vector<Position> more = cellsOf(line, board.full(line.direction));
  cells.insert(cells.end(), more.begin(), more.end());
}

std::vector<Position> explainBroken(const LineBoard& board, LineId line) {
  const CountedLine& digits = board.line(line);
  const int n = board.length(line.direction);
  for (int digit : {0, 1}) {
    if (const Mask runs = RunsOfThree(digits.of(digit))) return cellsOf(line, runs | runs << 1 | runs << 2);
    if (digits.count[digit] > n / 2) return cellsOf(line, digits.of(digit));
  }
  if (const Mask broken = board.hasSigns() ? brokenSigns(digits, board.signs(line)) : 0)
    return cellsOf(line, (broken | broken << 1) & digits.defined());
  std::vector<Position> cells = cellsOf(line, digits.defined());
  if (const int copied = copiedLine(board, line); copied >= 0) {
    addLine(cells, board, {line.direction, copied});
  } else if (Forced unused; wholeLine(digits, board.empty(line), n, board.signs(line), unused)) {
    // Every completion the rules leave would copy a complete line.
    for (Mask rest = copyableLines(board, line); rest; rest &= rest - 1)
      addLine(cells, board, {line.direction, lowest(rest)});
  }
  return cells;
}

// Where a digit placed in a line lets whole-line reasoning force another
// cell or find none: by the line's digits alone, so remembered per thread,
// keyed by them.
std::array<Mask, 2> sensitivity(const CountedLine& digits, Mask empty, int n) {
  std::array<Mask, 2> cells{0, 0};
  for (Mask rest = empty; rest; rest &= rest - 1) {
    const Mask cell = rest & -rest;
    for (int digit : {0, 1}) {
      const LineOptions options =
          lineOptions(digits.zeros | (digit ? 0 : cell), digits.ones | (digit ? cell : 0), n);
      if (options.impossible() || (empty & ~cell & (options.canZero ^ options.canOne))) cells[digit] |= cell;
    }
  }
  return cells;
}

// Whether a sign step at cell k takes its digit from the cell before it
// (else from the one after), across the sign between them.
bool signFromBefore(const LineBoard& board, LineId line, int k) {
  return k > 0 && (board.signs(line).any() & Bit(k - 1)) && (board.line(line).defined() & Bit(k - 1));
}

}  // namespace

Mask SensitiveCells(const LineBoard& board, LineId line, int digit) {
  const Mask empty = board.empty(line);
  // The last digit completes the line, which other lines may then not copy;
  // and signs, which the cache does not know, may carry any digit on.
  if (std::popcount(empty) == 1 || copyableLines(board, line) || board.signs(line).any()) return empty;
  thread_local LineCache<std::array<Mask, 2>> cache;
  const CountedLine& digits = board.line(line);
  const int n = board.length(line.direction);
  return cache.get(digits.zeros, digits.ones, n, [&] { return sensitivity(digits, empty, n); })[digit];
}

LineFinding ExamineLine(const LineBoard& board, LineId line, Technique hardest) {
  if (breaksRule(board, line)) return LineFinding::Contradiction();
  const Mask empty = board.empty(line);
  if (!empty) return {};
  const CountedLine& digits = board.line(line);
  const LineSigns& along = board.signs(line);
  const int n = board.length(line.direction);
  const auto stepOf = [](Technique technique, const Forced& forced) {
    const int k = lowest(forced.any());
    return LineFinding{LineFinding::Kind::Step, technique, static_cast<std::uint8_t>(k),
                       static_cast<std::uint8_t>(forced.one & Bit(k) ? 1 : 0)};
  };
  // Whole-line reasoning sees all the simpler techniques see: where it
  // forces nothing, none of them is asked.
  const int hardestRank = RankOf(hardest);
  const bool byLine = hardestRank >= RankOf(Technique::Line);
  Forced forced;
  const bool possible = byLine && wholeLine(digits, empty, n, along, forced);
  if (!byLine || !possible || forced.any()) {
    // The first simple technique that forces a cell, if allowed; each table
    // walked as itself, so that its calls are known at compile time.
    const auto walk = [&](const auto& table) {
      for (auto [technique, find] : table) {
        if (RankOf(technique) > hardestRank) return LineFinding{};
        if (const Forced simple = find(digits, empty, n, along); simple.any()) return stepOf(technique, simple);
      }
      return LineFinding{};
    };
    const LineFinding simple = along.any() ? walk(kSignedTechniques) : walk(kPlainTechniques);
    if (simple.kind == LineFinding::Kind::Step || !byLine) return simple;
  }
  if (!byLine) return {};
  if (!possible) return LineFinding::Contradiction();
  if (forced.any()) return stepOf(Technique::Line, forced);
  if (!Allows(hardest, Technique::Distinct) || !board.distinct()) return {};
  return distinct(board, line);
}

std::array<Mask, 2> LineForced(const LineBoard& board, LineId line, Technique hardest) {
  const CountedLine& digits = board.line(line);
  const LineSigns& along = board.signs(line);
  const Mask empty = board.empty(line);
  const int n = board.length(line.direction);
  if (Allows(hardest, Technique::Line)) {
    // Whole-line reasoning sees everything the simpler techniques see.
    Forced forced;
    if (!wholeLine(digits, empty, n, along, forced)) return {0, 0};
    return {forced.zero, forced.one};
  }
  Forced all;
  const auto walk = [&](const auto& table) {
    for (auto [technique, find] : table)
      if (Allows(hardest, technique)) {
        const Forced forced = find(digits, empty, n, along);
        all.zero |= forced.zero;
        all.one |= forced.one;
      }
  };
  if (along.any()) walk(kSignedTechniques);
  else walk(kPlainTechniques);
  return {all.zero, all.one};
}

std::vector<Position> Explain(const LineBoard& board, LineId line, const LineFinding& finding) {
  if (finding.kind == LineFinding::Kind::Broken) return explainBroken(board, line);
  if (finding.kind == LineFinding::Kind::Nothing) return {};
  const int k = finding.k, other = 1 - finding.digit;
  const CountedLine& digits = board.line(line);
  const Mask own = digits.of(other);
  switch (finding.technique) {
    case Technique::Pair:
      return cellsOf(line, (own >> 1 & own >> 2 & Bit(k)) ? Bit(k + 1) | Bit(k + 2) : Bit(k - 1) | Bit(k - 2));
    case Technique::Sandwich:
      return cellsOf(line, Bit(k - 1) | Bit(k + 1));
    case Technique::Half:
      return cellsOf(line, own);
    case Technique::Sign:
      return cellsOf(line, signFromBefore(board, line, k) ? Bit(k - 1) : Bit(k + 1));
    case Technique::SignRun: {
      const Mask pair = emptyPairs(board.signs(line).equal, board.empty(line));
      const int at = (pair & Bit(k)) ? k : k - 1;
      return cellsOf(line, at > 0 && (own & Bit(at - 1)) ? Bit(at - 1) : Bit(at + 2));
    }
    case Technique::SignCount:
      return cellsOf(line, own);
    case Technique::Distinct: {
      std::vector<Position> cells = cellsOf(line, digits.defined());
      for (Mask rest = copiesWith(board, line, copyableLines(board, line), k, other); rest; rest &= rest - 1)
        addLine(cells, board, {line.direction, lowest(rest)});
      return cells;
    }
    default:
      return cellsOf(line, digits.defined());
  }
}

std::vector<Sign> ExplainSigns(const LineBoard& board, LineId line, const LineFinding& finding) {
  std::vector<Sign> shown;
  const LineSigns& along = board.signs(line);
  if (finding.kind != LineFinding::Kind::Step || !along.any()) return shown;
  const auto add = [&](Mask equal, Mask opposite) {
    for (Mask m = equal; m; m &= m - 1)
      shown.push_back({CellOf(line, lowest(m)), CellOf(line, lowest(m) + 1), SignKind::Equal});
    for (Mask m = opposite; m; m &= m - 1)
      shown.push_back({CellOf(line, lowest(m)), CellOf(line, lowest(m) + 1), SignKind::Opposite});
  };
  const int k = finding.k, other = 1 - finding.digit;
  const Mask empty = board.empty(line);
  switch (finding.technique) {
    case Technique::Sign: {
      const int at = signFromBefore(board, line, k) ? k - 1 : k;
      add(along.equal & Bit(at), along.opposite & Bit(at));
      break;
    }
    case Technique::SignRun: {
      const Mask pair = emptyPairs(along.equal, empty);
      add(Bit((pair & Bit(k)) ? k : k - 1), 0);
      break;
    }
    case Technique::SignCount: {
      const Mask pair = emptyPairs(along.equal, empty);
      const int at = (pair & Bit(k)) ? k : k - 1;
      if (at >= 0 && (pair & Bit(at)) && board.length(line.direction) / 2 - board.line(line).count[other] < 2)
        add(Bit(at), 0);
      else
        add(0, disjointPairs(emptyPairs(along.opposite, empty)));
      break;
    }
    case Technique::Count:
    case Technique::Line:
      add(along.equal, along.opposite);  // the line as it stands
      break;
    default:
      break;
  }
  return shown;
}

int LevelOf(Technique technique) {
  switch (technique) {
    case Technique::Pair:
    case Technique::Sandwich:
    case Technique::Sign:
      return 1;
    case Technique::Half:
    case Technique::SignRun:
      return 2;
    case Technique::Count:
    case Technique::SignCount:
      return 3;
    case Technique::Line:
    case Technique::Distinct:
      return 4;
    case Technique::Trial:
      return 5;
    case Technique::Guess:
      break;
  }
  return kGuessingLevel;
}

std::optional<LineId> RepeatedLine(LineId line, const std::vector<Position>& because) {
  for (const Position p : because)
    if (const int index = line.direction == Direction::Row ? p.row : p.column; index != line.index)
      return LineId{line.direction, index};
  return std::nullopt;
}

}  // namespace zerone::grade
