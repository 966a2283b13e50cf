#include "zerone/engine/solution_count/solution_counter.h"

#include <bit>
#include <optional>

#include "zerone/base/random.h"
#include "zerone/engine/lookahead.h"

namespace zerone::engine {
namespace {

constexpr Uint128 kLargest = ~Uint128{0};

Uint128 add(Uint128 a, Uint128 b) { return a > kLargest - b ? kLargest : a + b; }

Uint128 multiply(Uint128 a, Uint128 b) {
  return a != 0 && b > kLargest / a ? kLargest : a * b;
}

// A digest counts every line's 1s; baseline x86-64 has no instruction for
// that, so keyOf gets a second copy for processors that have one, chosen
// when the program loads (not under ThreadSanitizer, whose runtime is not
// ready for that choice so early).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define ZERONE_COUNTS_BITS [[gnu::target_clones("popcnt", "default")]]
#else
#define ZERONE_COUNTS_BITS
#endif

// Reading the clock at every node would cost more than some nodes do.
constexpr std::uint64_t kNodesPerClockRead = 256;

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9;
  x ^= x >> 27;
  x *= 0x94d049bb133111eb;
  return x ^ (x >> 31);
}

// Two differently built hash chains, each mixed once more at the end:
// equal digests of different remainders are about as likely as guessing a
// 128-bit number.
struct Digest {
  std::uint64_t high = 0x243f6a8885a308d3, low = 0x13198a2e03707344;
  void add(std::uint64_t word) {
    high = std::rotl(high ^ word, 23) * 0x9e3779b97f4a7c15;
    low = std::rotl(low + word, 31) * 0xc2b2ae3d27d4eb4f;
  }
};

// The cells within two of an empty cell of the line, themselves not empty:
// the digits there decide which fillings the rule of three allows.
std::uint64_t nearEmpty(std::uint64_t empty, std::uint64_t full) {
  return ((empty << 1) | (empty << 2) | (empty >> 1) | (empty >> 2)) & full & ~empty;
}

template <typename Visit>
void forEachBit(std::uint64_t bits, Visit visit) {
  for (; bits; bits &= bits - 1) visit(std::countr_zero(bits));
}

}  // namespace

Uint128 Counter::run(RowDigits& pick) {
  const int n = engine_.size();
  const std::uint64_t all = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  findMayMatch();
  stopped_.clear();
  cut_ = false;
  const Uint128 total = count(all);
  if (total == 0 || (cut_ && control_->reason() == StopReason::Enough)) return total;
  // The pick counts again what the memory has lost, which the time limit
  // must not cut short: those counts are complete and remembered.
  SearchControl unlimited(0);
  SearchControl* const counting = control_;
  const bool cut = cut_;
  control_ = &unlimited;
  cut_ = false;
  if (cut) sampleStopped(all, pick, stopped_.size() - 1);
  else sample(all, pick);
  control_ = counting;
  cut_ = cut;
  return total;
}

// Counts the completions of every empty cell in the given rows (all of
// their empty cells' columns have no other empty cell).
Uint128 Counter::count(std::uint64_t rows) {
  if (outOfTime()) return 0;
  const CountMemory::Key key = keyOf(rows);
  if (const auto known = memory_.find(key)) {
    if (known->count) events_.solved();
    else events_.failed();
    return known->count;
  }
  // Where dead branches abound, probing rules them out early and its cell
  // splits the tree best; elsewhere the reading order lets counts merge.
  const bool probed = events_.probing();
  const int level = engine_.decisionLevel();
  const std::size_t first = groups_.size();
  int cell = -1;
  Uint128 total = 0;
  if (!openNode(rows, probed, cell, nullptr)) {
    events_.failed();
  } else if (groups_.size() == first) {
    events_.solved();
    total = 1;
  } else if (groups_.size() == first + 1) {
    total = branch(groups_[first].rows, cell);
  } else {
    total = countGroups(first);
  }
  groups_.resize(first);
  engine_.backtrack(level);
  if (cut_) stopped_.push_back({probed, -1, 0, 0, total});
  else memory_.store(key, {total, probed});
  return total;
}

// Opens a level for the node's deductions (the caller backtracks it),
// probes when asked, then finds the node's groups; false when probing
// finds no solution. Complete rows go into pick when it is given.
bool Counter::openNode(std::uint64_t rows, bool probed, int& cell, RowDigits* pick) {
  engine_.openLevel();
  if (probed) {
    const LookaheadResult result = lookahead(engine_, rows);
    if (!result.consistent) return false;
    cell = result.branchCell;
  }
  findGroups(rows);
  if (pick) forEachBit(rows, [&](int row) {
      if (!engine_.emptyOfRow(row)) (*pick)[row] = engine_.onesOfRow(row);
    });
  return true;
}

// The groups from `first` on are independent: their counts multiply. A
// stop inside a group that is not the last counts nothing here, since the
// groups after it were not counted.
Uint128 Counter::countGroups(std::size_t first) {
  const std::size_t end = groups_.size();
  Uint128 total = 1;
  for (std::size_t g = first; g < end && total != 0; ++g) {
    const Uint128 found = count(groups_[g].rows);
    if (cut_) {
      stopped_.push_back({false, -1, static_cast<int>(g - first), 0, found});
      return g + 1 == end ? multiply(total, found) : 0;
    }
    total = multiply(total, found);
  }
  return total;
}

// Both digits of one cell of the group, each counted.
Uint128 Counter::branch(std::uint64_t rows, int cell) {
  // Guessing in reading order makes the remembered counts work like a sweep
  // over the rows: below a finished row, what remains depends only on each
  // column's number of 1s and last digits, which many fillings share.
  if (cell < 0) cell = nextCell(rows);
  ++depth_;
  Uint128 found[2] = {0, 0};
  for (int digit = 0; digit < 2; ++digit) {
    const int level = engine_.decisionLevel();
    engine_.decide(cell, digit);
    if (engine_.propagate()) found[digit] = count(rows);
    else events_.failed();
    engine_.backtrack(level);
    if (cut_) {
      stopped_.push_back({false, cell, digit, found[0], found[digit]});
      break;
    }
  }
  --depth_;
  return add(found[0], found[1]);
}

// Samples one completion of the given rows, each as likely, from the counts
// of the node and of its guess's first digit, remembered or counted again.
void Counter::sample(std::uint64_t rows, RowDigits& pick) {
  const CountMemory::Key key = keyOf(rows);
  std::optional<CountMemory::Known> known = memory_.find(key);
  if (!known) {
    count(rows);  // stores the node last, after everything below it
    known = memory_.find(key);
  }
  const int level = engine_.decisionLevel();
  const std::size_t first = groups_.size();
  int cell = -1;
  openNode(rows, known->probed, cell, &pick);
  if (groups_.size() == first + 1) {
    const std::uint64_t group = groups_[first].rows;
    if (cell < 0) cell = nextCell(group);
    Uint128 zero = 0;
    engine_.decide(cell, 0);
    if (engine_.propagate()) zero = count(group);
    engine_.backtrack(level + 1);
    descend(group, cell, RandomUint128(known->count) < zero ? 0 : 1, pick);
  } else {
    for (std::size_t g = first; g < groups_.size(); ++g) sample(groups_[g].rows, pick);
  }
  groups_.resize(first);
  engine_.backtrack(level);
}

// Samples among the solutions a stopped count had counted, along the path it
// stopped on: at its node `frame`, the guess or group it was inside.
void Counter::sampleStopped(std::uint64_t rows, RowDigits& pick, std::size_t frame) {
  const int level = engine_.decisionLevel();
  const std::size_t first = groups_.size();
  int cell = -1;
  openNode(rows, stopped_[frame].probed, cell, &pick);
  const StopFrame inside = stopped_[frame - 1];
  if (inside.cell >= 0) {
    const std::uint64_t group = groups_[first].rows;
    if (inside.within == 1 && RandomUint128(add(inside.first, inside.found)) < inside.first) {
      descend(group, inside.cell, 0, pick);
    } else {
      engine_.decide(inside.cell, inside.within);
      engine_.propagate();
      sampleStopped(group, pick, frame - 2);
    }
  } else {
    const std::size_t stoppedIn = first + static_cast<std::size_t>(inside.within);
    for (std::size_t g = first; g < stoppedIn; ++g) sample(groups_[g].rows, pick);
    sampleStopped(groups_[stoppedIn].rows, pick, frame - 2);
  }
  groups_.resize(first);
  engine_.backtrack(level);
}

void Counter::descend(std::uint64_t rows, int cell, int digit, RowDigits& pick) {
  const int level = engine_.decisionLevel();
  engine_.decide(cell, digit);
  engine_.propagate();
  sample(rows, pick);
  engine_.backtrack(level);
}

// Pairs of lines of a direction, one of them with empty cells, that hold no
// different digits in the same cell yet. Lines that differ somewhere keep
// differing below, so only these pairs can ever tie a count to another line.
void Counter::findMayMatch() {
  const int n = engine_.size();
  mayMatch_.clear();
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (const Direction direction : kDirections)
        if ((engine_.emptyOf(direction, a) || engine_.emptyOf(direction, b)) && !engine_.linesDiffer(direction, a, b))
          mayMatch_.push_back({direction, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
}

// Splits the empty cells of the given rows into groups joined by shared
// lines, then joins groups that have lines which might become equal.
void Counter::findGroups(std::uint64_t rows) {
  const std::size_t first = groups_.size();
  std::uint64_t left = 0;
  forEachBit(rows, [&](int row) {
    if (engine_.emptyOfRow(row)) left |= std::uint64_t{1} << row;
  });
  while (left) {
    Group group{left & -left, 0};
    for (std::uint64_t newRows = group.rows; newRows;) {
      std::uint64_t columns = 0;
      forEachBit(newRows, [&](int row) { columns |= engine_.emptyOfRow(row); });
      const std::uint64_t newColumns = columns & ~group.columns;
      group.columns |= newColumns;
      std::uint64_t reached = 0;
      forEachBit(newColumns, [&](int column) { reached |= engine_.emptyOfColumn(column); });
      newRows = reached & ~group.rows;
      group.rows |= newRows;
    }
    left &= ~group.rows;
    groups_.push_back(group);
  }
  for (std::size_t i = first; i < groups_.size(); ++i) {
    for (std::size_t j = i + 1; j < groups_.size();) {
      if (!linked(groups_[i], groups_[j])) {
        ++j;
        continue;
      }
      groups_[i].rows |= groups_[j].rows;
      groups_[i].columns |= groups_[j].columns;
      groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(j));
      j = i + 1;  // the grown group may now meet groups it missed before
    }
  }
}

bool Counter::linked(const Group& a, const Group& b) const {
  bool found = false;
  forEachBit(a.rows, [&](int x) {
    forEachBit(b.rows, [&](int y) { found = found || !engine_.rowsDiffer(x, y); });
  });
  forEachBit(a.columns, [&](int x) {
    forEachBit(b.columns, [&](int y) { found = found || !engine_.columnsDiffer(x, y); });
  });
  return found;
}

// What remains to be counted below a node for the given rows, as a digest.
ZERONE_COUNTS_BITS CountMemory::Key Counter::keyOf(std::uint64_t rows) const {
  const int n = engine_.size();
  const std::uint64_t full = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  std::uint64_t live = 0, columns = 0;
  forEachBit(rows, [&](int row) {
    if (const std::uint64_t empty = engine_.emptyOfRow(row)) {
      live |= std::uint64_t{1} << row;
      columns |= empty;
    }
  });
  Digest digest;
  const auto addLine = [&](int index, std::uint64_t empty, std::uint64_t ones) {
    const auto number = static_cast<std::uint64_t>(std::popcount(ones));
    const std::uint64_t near = ones & nearEmpty(empty, full);
    if (n <= 57) {  // index and number fit above the line's bits
      digest.add(empty | static_cast<std::uint64_t>(index) << 58);
      digest.add(near | number << 57);
    } else {
      digest.add(static_cast<std::uint64_t>(index) | number << 8);
      digest.add(empty);
      digest.add(near);
    }
  };
  forEachBit(live, [&](int row) { addLine(row, engine_.emptyOfRow(row), engine_.onesOfRow(row)); });
  digest.add(~std::uint64_t{0});  // rows end here
  forEachBit(columns, [&](int column) { addLine(column, engine_.emptyOfColumn(column), engine_.onesOfColumn(column)); });
  // Two lines that might still be equal: whether they will be depends on
  // each one's digits where the other is empty (elsewhere they agree).
  for (const LinePair& pair : mayMatch_) {
    const std::uint64_t lines = pair.direction == Direction::Row ? live : columns;
    if (!(lines >> pair.a & 1) && !(lines >> pair.b & 1)) continue;
    if (engine_.linesDiffer(pair.direction, pair.a, pair.b)) continue;
    const std::uint64_t emptyA = engine_.emptyOf(pair.direction, pair.a), emptyB = engine_.emptyOf(pair.direction, pair.b);
    const std::uint64_t onesA = engine_.onesOf(pair.direction, pair.a), onesB = engine_.onesOf(pair.direction, pair.b);
    digest.add(static_cast<std::uint64_t>(IndexOf(pair.direction)) << 16 | static_cast<std::uint64_t>(pair.a) << 8 | pair.b);
    digest.add(onesA & emptyB & ~emptyA);
    digest.add(onesB & emptyA & ~emptyB);
  }
  return {mix(digest.high) | 1, mix(digest.low)};
}

// The first empty cell of the given rows in the sweep's order.
int Counter::nextCell(std::uint64_t rows) const {
  const int n = engine_.size();
  if (!sweep_.byColumns) {
    std::uint64_t live = 0;
    forEachBit(rows, [&](int row) { live |= std::uint64_t{engine_.emptyOfRow(row) != 0} << row; });
    if (!live) return -1;
    const int row = sweep_.backwards ? 63 - std::countl_zero(live) : std::countr_zero(live);
    return row * n + std::countr_zero(engine_.emptyOfRow(row));
  }
  for (int k = 0; k < n; ++k) {
    const int column = sweep_.backwards ? n - 1 - k : k;
    if (const std::uint64_t empty = engine_.emptyOfColumn(column) & rows) return std::countr_zero(empty) * n + column;
  }
  return -1;
}

// Whether to stop here: the clock is read every kNodesPerClockRead nodes,
// and another counter may have stopped the count.
bool Counter::outOfTime() {
  if (!control_->stopped() && (++nodes_ % kNodesPerClockRead != 0 || !control_->expired(depth_))) return false;
  cut_ = true;
  return true;
}

}  // namespace zerone::engine
