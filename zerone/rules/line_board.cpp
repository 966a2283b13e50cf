// Boards as lines of masks, and what a line with signs leaves open.
#include "zerone/rules/line_board.h"

#include <algorithm>
#include <bit>

namespace zerone {

// Completions are followed by a programme over the cells: the state is the
// last digit and its run (one 0, two 0s, one 1, two 1s), and for each state
// a mask of the numbers of 1s the cells so far may hold.
LineOptions signedLineOptions(std::uint64_t zeros, std::uint64_t ones, int n, LineSigns signs) {
  LineOptions options{0, 0};
  // An odd line cannot hold as many 0s as 1s, so no completion exists.
  if (n % 2 != 0) return options;
  const int half = n / 2;
  const std::uint64_t counts = FullMask(half + 1);
  // forward[i][s] has bit m set when cells 0 to i can end in state s with m 1s; backward[i][s] has
  // it when, from there, the remaining cells can bring the total to exactly half.
  std::uint64_t forward[kMaxSide][4], backward[kMaxSide][4];
  const auto fits = [&](int i, int digit) { return !((digit ? zeros : ones) >> i & 1); };
  // Whether digit e may follow state s across the sign before cell i.
  const auto follows = [&](int s, int e, int i) {
    const bool same = s / 2 == e;
    // An even state is a run of one, which the same digit may lengthen; an odd one is already a
    // run of two, and a third is refused.
    if (same) return s % 2 == 0 && !(signs.opposite >> (i - 1) & 1);
    return !(signs.equal >> (i - 1) & 1);
  };
  const auto next = [](int s, int e) { return s / 2 == e ? 2 * e + 1 : 2 * e; };
  for (int s = 0; s < 4; ++s) forward[0][s] = 0;
  if (fits(0, 0)) forward[0][0] = 1;
  if (fits(0, 1)) forward[0][2] = 2;
  for (int i = 1; i < n; ++i) {
    for (int s = 0; s < 4; ++s) forward[i][s] = 0;
    for (int e = 0; e < 2; ++e) {
      if (!fits(i, e)) continue;
      for (int s = 0; s < 4; ++s)
        if (forward[i - 1][s] && follows(s, e, i)) forward[i][next(s, e)] |= (forward[i - 1][s] << e) & counts;
    }
  }
  for (int s = 0; s < 4; ++s) backward[n - 1][s] = std::uint64_t{1} << half;
  for (int i = n - 2; i >= 0; --i)
    for (int s = 0; s < 4; ++s) {
      std::uint64_t rest = 0;
      // A 1 in the next cell adds one to the count, so the count before it is one lower: hence the
      // shift right, the reverse of the forward shift left.
      for (int e = 0; e < 2; ++e)
        if (fits(i + 1, e) && follows(s, e, i + 1)) rest |= backward[i + 1][next(s, e)] >> e;
      backward[i][s] = rest;
    }
  // A count common to both masks proves a full completion through this cell and state. For "00.."
  // the state "two 1s" at cell 3 has forward mask 4 and backward mask 4, while "one 0" has 2
  // against 4, so only 1 fits there.
  for (int i = 0; i < n; ++i)
    for (int s = 0; s < 4; ++s)
      if (forward[i][s] & backward[i][s]) (s / 2 ? options.canOne : options.canZero) |= std::uint64_t{1} << i;
  // A cell left without a digit means no completion at all.
  if ((options.canZero | options.canOne) != FullMask(n)) options = {0, 0};
  return options;
}

LineBoard::LineBoard(const Board& board)
    : width_(board.width()), height_(board.height()), distinct_(board.distinct()), emptyCells_(width_ * height_),
      length_{width_, height_}, full_{FullMask(width_), FullMask(height_)} {
  // Must come before the digits: set reads the cell first and skips one that looks filled.
  for (auto& direction : lines_) std::fill_n(direction.begin(), kMaxSide, CountedLine{});
  for (int r = 0; r < height_; ++r)
    for (int c = 0; c < width_; ++c)
      if (const int digit = board.at({r, c}); digit >= 0) set({r, c}, digit);
  if (board.signs().empty()) return;
  auto signs = std::make_shared<SignLines>();
  for (auto& direction : *signs) std::fill_n(direction.begin(), kMaxSide, LineSigns{});
  for (const Sign& sign : board.signs()) {
    const Direction d = sign.across() ? Direction::Row : Direction::Column;
    const int index = sign.across() ? sign.first.row : sign.first.column;
    // Bit k stands for the sign between cells k and k + 1, which signedLineOptions reads as bit i
    // - 1 before cell i.
    const int k = sign.across() ? sign.first.column : sign.first.row;
    LineSigns& line = (*signs)[IndexOf(d)][index];
    (sign.kind == SignKind::Equal ? line.equal : line.opposite) |= std::uint64_t{1} << k;
  }
  signs_ = std::move(signs);
}

LineBoard::LineBoard(const Zerone& board) : LineBoard(BoardOf(board)) {}

// Copies only the lines the other board uses; entries past its count keep their old content and
// must not be read. The sign masks are shared, not duplicated.
LineBoard& LineBoard::operator=(const LineBoard& other) {
  width_ = other.width_;
  height_ = other.height_;
  distinct_ = other.distinct_;
  signs_ = other.signs_;
  emptyCells_ = other.emptyCells_;
  length_ = other.length_;
  full_ = other.full_;
  complete_ = other.complete_;
  for (const Direction d : kDirections) {
    const int lines = other.count(d);
    std::copy_n(other.lines_[IndexOf(d)].begin(), lines, lines_[IndexOf(d)].begin());
  }
  return *this;
}

// A filled cell keeps its digit, so changing one takes a clear first. The empty count and the
// complete masks are updated here and in clear, and must stay in step with the lines.
void LineBoard::set(Position p, int digit) {
  if (at(p) >= 0) return;
  --emptyCells_;
  CountedLine& row = lines_[0][p.row];
  CountedLine& column = lines_[1][p.column];
  PutDigit(row, column, p.row, p.column, digit);
  if (row.count[0] + row.count[1] == width_) complete_[0] |= std::uint64_t{1} << p.row;
  if (column.count[0] + column.count[1] == height_) complete_[1] |= std::uint64_t{1} << p.column;
}

void LineBoard::clear(Position p) {
  const int digit = at(p);
  if (digit < 0) return;
  ++emptyCells_;
  TakeDigit(lines_[0][p.row], lines_[1][p.column], p.row, p.column, digit);
  complete_[0] &= ~(std::uint64_t{1} << p.row);
  complete_[1] &= ~(std::uint64_t{1} << p.column);
}

LineOptions LineBoard::options(Direction d, int index) const {
  const CountedLine& bits = line(d, index);
  const int n = length(d);
  LineOptions options = LineRuleOptions(bits, n, signs(d, index));
  const int empties = std::popcount(empty(d, index));
  // Comparing with complete lines is left to nearly full ones. A line with no empty cell returns
  // here too, so finding that it copies another is the work of repeats.
  if (!distinct_ || options.impossible() || empties == 0 || empties > kFewEmpty) return options;
  std::uint64_t taken[kMaxSide];
  int takenCount = 0;
  for (int other = 0; other < count(d); ++other)
    if (other != index && complete(d, other)) taken[takenCount++] = line(d, other).ones;
  const LineOptions apart = distinctLineOptions(bits.zeros, bits.ones, n, taken, takenCount);
  // distinctLineOptions is not given the signs, so its answer may only narrow the first one, never
  // replace it. If the two leave some cell no digit, the line has no completion.
  options.canZero &= apart.canZero;
  options.canOne &= apart.canOne;
  if ((options.canZero | options.canOne) != full(d)) options = {0, 0};
  return options;
}

// For two complete lines equal 1s imply equal 0s, so one mask settles it.
bool LineBoard::repeats(Direction d, int index) const {
  if (!distinct_ || !complete(d, index)) return false;
  for (int other = 0; other < count(d); ++other)
    if (other != index && complete(d, other) && line(d, other).ones == line(d, index).ones) return true;
  return false;
}

// The size, rules and signs come from like; every cell is overwritten, with at's negative value
// where this board is empty.
Board LineBoard::toBoard(const Board& like) const {
  Board board = like;
  for (int r = 0; r < height_; ++r)
    for (int c = 0; c < width_; ++c) board.set({r, c}, at({r, c}));
  return board;
}

// Needs a square board, as New is given the width alone. Signs are not carried over.
Zerone LineBoard::toZerone() const {
  Zerone board = New(width_);
  for (int i = 0; i < height_; ++i)
    for (int j = 0; j < width_; ++j)
      if (const int digit = at({i, j}); digit >= 0) board.Board[i][j] = {true, static_cast<std::int8_t>(digit)};
  return board;
}

}  // namespace zerone
