// One line's techniques, each as bit operations on the line's masks: cell k
// is bit k, so "k+1 and k+2 hold 1" is (ones >> 1) & (ones >> 2) at bit k.
// Each technique gives every cell it forces at once, as two masks.
#include "zerone/grade/techniques.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "zerone/engine/line_logic.h"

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
Forced pairs(const LineDigits& line, Mask empty, int) {
  Forced forced;
  for (int digit : {0, 1}) {
    const Mask own = line.of(digit);
    forced.add(1 - digit, empty & ((own >> 1 & own >> 2) | (own << 1 & own << 2)));
  }
  return forced;
}

// An empty cell between two equal digits takes the other digit.
Forced sandwiches(const LineDigits& line, Mask empty, int) {
  Forced forced;
  for (int digit : {0, 1}) forced.add(1 - digit, empty & line.of(digit) << 1 & line.of(digit) >> 1);
  return forced;
}

// A line that holds half its cells of one digit: the rest take the other.
Forced halves(const LineDigits& line, Mask empty, int n) {
  Forced forced;
  for (int digit : {0, 1})
    if (line.count[digit] == n / 2) forced.add(1 - digit, empty);
  return forced;
}

// One digit of a kind left: a cell where it would leave three of the other
// digit in a row elsewhere takes the other digit.
Forced counts(const LineDigits& line, Mask empty, int n) {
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

using Finder = Forced (*)(const LineDigits&, Mask, int);
constexpr std::array<std::pair<Technique, Finder>, 4> kSimpleTechniques = {{
    {Technique::Pair, pairs},
    {Technique::Sandwich, sandwiches},
    {Technique::Half, halves},
    {Technique::Count, counts},
}};

// What every valid completion of the line agrees on; none when the line has
// no valid completion.
std::optional<Forced> wholeLine(const LineDigits& line, Mask empty, int n) {
  const engine::LineOptions options = engine::lineOptions(line.zeros, line.ones, n);
  if (options.impossible()) return std::nullopt;
  return Forced{empty & options.canZero & ~options.canOne, empty & options.canOne & ~options.canZero};
}

// The number of valid completions of a line of n cells, counting no further
// than cap. Runs by the last digit and its run length (1 or 2), and by the
// number of 1s so far.
std::uint64_t countCompletions(Mask zeros, Mask ones, int n, std::uint64_t cap) {
  if (n % 2 != 0) return 0;
  const int halfLine = n / 2;
  using Counts = std::array<std::array<std::uint64_t, kMaskSideLimit / 2 + 1>, 4>;  // [zero1, zero2, one1, one2][ones]
  Counts current{};
  if (!(ones & 1)) current[0][0] = 1;
  if (!(zeros & 1)) current[2][1] = 1;
  const auto add = [cap](std::uint64_t& total, std::uint64_t more) { total = std::min(cap, total + more); };
  for (int i = 1; i < n; ++i) {
    Counts next{};
    const bool zero = !(ones >> i & 1), one = !(zeros >> i & 1);
    for (int k = 0; k <= halfLine; ++k) {
      if (zero) {
        add(next[0][k], current[2][k]);
        add(next[0][k], current[3][k]);
        add(next[1][k], current[0][k]);
      }
      if (one && k < halfLine) {
        add(next[2][k + 1], current[0][k]);
        add(next[2][k + 1], current[1][k]);
        add(next[3][k + 1], current[2][k]);
      }
    }
    current = next;
  }
  std::uint64_t total = 0;
  for (const auto& state : current) add(total, state[halfLine]);
  return total;
}

// The complete parallel lines that agree with the line's digits, and so
// could be copied by it.
std::vector<int> copyableLines(const HumanBoard& board, LineId line) {
  const LineDigits& digits = board.line(line);
  std::vector<int> copyable;
  for (int j = 0; j < board.size(); ++j) {
    const LineId other{line.direction, j};
    if (j == line.index || !board.complete(other)) continue;
    const LineDigits& candidate = board.line(other);
    if (!(candidate.ones & digits.zeros) && !(candidate.zeros & digits.ones)) copyable.push_back(j);
  }
  return copyable;
}

// Whether every completion of the line with `digit` at cell k copies one of
// the copyable lines that hold that digit there.
bool onlyCopies(const HumanBoard& board, LineId line, const std::vector<int>& copyable, int k, int digit) {
  std::uint64_t copies = 0;
  for (int j : copyable) copies += (board.line({line.direction, j}).of(digit) & Bit(k)) != 0;
  if (copies == 0) return false;
  const LineDigits& digits = board.line(line);
  const Mask zeros = digits.zeros | (digit ? 0 : Bit(k)), ones = digits.ones | (digit ? Bit(k) : 0);
  // The copies are distinct completions, so no more completions than copies
  // means they are all copies.
  return countCompletions(zeros, ones, board.size(), copies + 1) <= copies;
}

// A completion equal to a complete parallel line is ruled out: a digit is
// impossible in a cell when every completion with it there is such a copy.
LineFinding distinct(const HumanBoard& board, LineId line) {
  const std::vector<int> copyable = copyableLines(board, line);
  if (copyable.empty()) return {};
  for (Mask rest = board.empty(line); rest; rest &= rest - 1) {
    const int k = lowest(rest);
    const bool noZero = onlyCopies(board, line, copyable, k, 0), noOne = onlyCopies(board, line, copyable, k, 1);
    if (noZero && noOne) return {LineFinding::Kind::Broken};
    if (noZero || noOne)
      return {LineFinding::Kind::Step, Technique::Distinct, static_cast<std::uint8_t>(k),
              static_cast<std::uint8_t>(noZero ? 1 : 0)};
  }
  return {};
}

// A complete line equal to another complete parallel line, or -1.
int copiedLine(const HumanBoard& board, LineId line) {
  if (!board.complete(line)) return -1;
  for (int j = 0; j < board.size(); ++j)
    if (j != line.index && board.complete({line.direction, j}) &&
        board.line({line.direction, j}).ones == board.line(line).ones)
      return j;
  return -1;
}

// The line already breaks a rule: a run of three, more than half of a
// digit, or it copies another complete line.
bool breaksRule(const HumanBoard& board, LineId line) {
  const LineDigits& digits = board.line(line);
  const int n = board.size();
  return RunsOfThree(digits.zeros) || RunsOfThree(digits.ones) || digits.count[0] > n / 2 ||
         digits.count[1] > n / 2 || copiedLine(board, line) >= 0;
}

std::vector<Position> cellsOf(LineId line, Mask mask) {
  std::vector<Position> cells;
  for (; mask; mask &= mask - 1) cells.push_back(CellOf(line, lowest(mask)));
  return cells;
}

void addLine(std::vector<Position>& cells, const HumanBoard& board, LineId line) {
  const std::vector<Position> more = cellsOf(line, board.full());
  cells.insert(cells.end(), more.begin(), more.end());
}

std::vector<Position> explainBroken(const HumanBoard& board, LineId line) {
  const LineDigits& digits = board.line(line);
  for (int digit : {0, 1}) {
    if (const Mask runs = RunsOfThree(digits.of(digit))) return cellsOf(line, runs | runs << 1 | runs << 2);
    if (digits.count[digit] > board.size() / 2) return cellsOf(line, digits.of(digit));
  }
  std::vector<Position> cells = cellsOf(line, digits.filled());
  if (const int copied = copiedLine(board, line); copied >= 0) {
    addLine(cells, board, {line.direction, copied});
  } else if (wholeLine(digits, board.empty(line), board.size())) {
    // Every completion the rules leave would copy a complete line.
    for (int j : copyableLines(board, line)) addLine(cells, board, {line.direction, j});
  }
  return cells;
}

}  // namespace

LineFinding ExamineLine(const HumanBoard& board, LineId line, Technique hardest) {
  if (breaksRule(board, line)) return {LineFinding::Kind::Broken};
  const Mask empty = board.empty(line);
  if (!empty) return {};
  const LineDigits& digits = board.line(line);
  const auto stepOf = [](Technique technique, const Forced& forced) {
    const int k = lowest(forced.any());
    return LineFinding{LineFinding::Kind::Step, technique, static_cast<std::uint8_t>(k),
                       static_cast<std::uint8_t>(forced.one & Bit(k) ? 1 : 0)};
  };
  for (auto [technique, find] : kSimpleTechniques) {
    if (technique > hardest) return {};
    if (const Forced forced = find(digits, empty, board.size()); forced.any()) return stepOf(technique, forced);
  }
  if (hardest < Technique::Line) return {};
  const std::optional<Forced> forced = wholeLine(digits, empty, board.size());
  if (!forced) return {LineFinding::Kind::Broken};
  if (forced->any()) return stepOf(Technique::Line, *forced);
  if (hardest < Technique::Distinct) return {};
  return distinct(board, line);
}

bool LineForces(const HumanBoard& board, LineId line, int k, Technique hardest) {
  const LineDigits& digits = board.line(line);
  const Mask empty = board.empty(line);
  if (hardest >= Technique::Line) {
    // Whole-line reasoning sees everything the simpler techniques see.
    const std::optional<Forced> forced = wholeLine(digits, empty, board.size());
    return forced && forced->any() & Bit(k);
  }
  for (auto [technique, find] : kSimpleTechniques)
    if (technique <= hardest && find(digits, empty, board.size()).any() & Bit(k)) return true;
  return false;
}

std::vector<Position> Explain(const HumanBoard& board, LineId line, const LineFinding& finding) {
  if (finding.kind == LineFinding::Kind::Broken) return explainBroken(board, line);
  if (finding.kind == LineFinding::Kind::Nothing) return {};
  const int k = finding.k, other = 1 - finding.digit;
  const LineDigits& digits = board.line(line);
  const Mask own = digits.of(other);
  switch (finding.technique) {
    case Technique::Pair:
      return cellsOf(line, (own >> 1 & own >> 2 & Bit(k)) ? Bit(k + 1) | Bit(k + 2) : Bit(k - 1) | Bit(k - 2));
    case Technique::Sandwich:
      return cellsOf(line, Bit(k - 1) | Bit(k + 1));
    case Technique::Half:
      return cellsOf(line, own);
    case Technique::Distinct: {
      std::vector<Position> cells = cellsOf(line, digits.filled());
      for (int j : copyableLines(board, line))
        if (board.line({line.direction, j}).of(other) & Bit(k)) addLine(cells, board, {line.direction, j});
      return cells;
    }
    default:
      return cellsOf(line, digits.filled());
  }
}

int LevelOf(Technique technique) {
  switch (technique) {
    case Technique::Pair:
    case Technique::Sandwich:
    case Technique::Half:
      return 1;
    case Technique::Count:
      return 2;
    case Technique::Line:
    case Technique::Distinct:
      return 3;
    case Technique::Trial:
      return 4;
    case Technique::Guess:
      break;
  }
  return kGuessingLevel;
}

}  // namespace zerone::grade
