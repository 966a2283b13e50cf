#include "zerone/engine/count.h"

#include <bit>

#include "zerone/engine/lookahead.h"

namespace zerone::engine {
namespace {

constexpr SolutionCount kLargest = ~SolutionCount{0};

SolutionCount add(SolutionCount a, SolutionCount b) { return a > kLargest - b ? kLargest : a + b; }

SolutionCount multiply(SolutionCount a, SolutionCount b) {
  return a != 0 && b > kLargest / a ? kLargest : a * b;
}

// Reading the clock at every node would cost more than some nodes do.
constexpr std::uint64_t kNodesPerClockRead = 256;

// Remembered picks take a word per row, and the counts about as much again:
// two generations of this many words stay under 256 MiB together.
constexpr std::size_t kDigitsPerGeneration = std::size_t{1} << 23;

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

SolutionCount Counter::run(RowDigits& pick) {
  const int n = engine_.size();
  // A branch assigns at least one cell, so the depth stays below this; the
  // scratch picks must never move while the recursion holds them.
  scratch_.assign(static_cast<std::size_t>(n * n - engine_.assigned() + 1), RowDigits{});
  const std::uint64_t all = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  findMayMatch();
  return count(all, pick);
}

// Counts the completions of every empty cell in the given rows (all of
// their empty cells' columns have no other empty cell), writing each of
// these rows into pick.
SolutionCount Counter::count(std::uint64_t rows, RowDigits& pick) {
  if (outOfTime()) return 0;
  Key key{};
  const bool keyed = keyOf(rows, key);
  SolutionCount recalled = 0;
  if (keyed && recall(key, rows, pick, recalled)) {
    if (recalled) events_.solved();
    else events_.failed();
    return recalled;
  }
  const int level = engine_.decisionLevel();
  engine_.openLevel();  // what lookahead deduces here is undone with the node
  SolutionCount total = 0;
  // Where dead branches abound, probing rules them out early and its cell
  // splits the tree best; elsewhere the reading order lets counts merge.
  int cell = -1;
  bool consistent = true;
  if (events_.probing()) {
    const LookaheadResult result = lookahead(engine_, rows);
    consistent = result.consistent;
    cell = result.branchCell;
  }
  if (!consistent) {
    events_.failed();
  } else {
    const std::size_t first = groups_.size();
    findGroups(rows);
    forEachBit(rows, [&](int row) {
      if (!engine_.emptyOfRow(row)) pick[row] = engine_.onesOfRow(row);
    });
    const std::size_t found = groups_.size() - first;
    if (found == 0) {
      events_.solved();
      total = 1;
    } else if (found == 1) {
      total = branch(groups_[first].rows, cell, pick);
    } else {
      total = countGroups(first, pick);
    }
    groups_.resize(first);
  }
  engine_.backtrack(level);
  if (keyed && !control_.stopped()) remember(key, rows, total, pick);
  return total;
}

// The groups from `first` on are independent: their counts multiply, and
// their picks, on rows of their own, combine.
SolutionCount Counter::countGroups(std::size_t first, RowDigits& pick) {
  const std::size_t end = groups_.size();
  SolutionCount total = 1;
  for (std::size_t g = first; g < end && total != 0; ++g) total = multiply(total, count(groups_[g].rows, pick));
  return total;
}

// Pairs of lines of a direction, one of them with empty cells, that hold no
// different digits in the same cell yet. Lines that differ somewhere keep
// differing below, so only these pairs can ever tie a count to another line.
void Counter::findMayMatch() {
  const int n = engine_.size();
  mayMatch_.clear();
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      if ((engine_.emptyOfRow(a) || engine_.emptyOfRow(b)) && !engine_.rowsDiffer(a, b))
        mayMatch_.push_back({true, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
      if ((engine_.emptyOfColumn(a) || engine_.emptyOfColumn(b)) && !engine_.columnsDiffer(a, b))
        mayMatch_.push_back({false, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
    }
}

// Both digits of one cell of the group, each counted; the second branch's
// pick replaces the first's with probability its share of the total.
SolutionCount Counter::branch(std::uint64_t rows, int cell, RowDigits& pick) {
  // Guessing in reading order makes the remembered counts work like a sweep
  // over the rows: below a finished row, what remains depends only on each
  // column's number of 1s and last digits, which many fillings share.
  if (cell < 0) cell = engine_.firstEmpty(rows);
  RowDigits& other = scratch_[static_cast<std::size_t>(++depth_)];
  SolutionCount total = 0;
  for (int digit = 0; digit < 2; ++digit) {
    const int level = engine_.decisionLevel();
    engine_.decide(cell, digit);
    SolutionCount found = 0;
    if (engine_.propagate()) found = count(rows, total == 0 ? pick : other);
    else events_.failed();
    engine_.backtrack(level);
    if (found == 0) continue;
    if (total == 0) {
      total = found;
      continue;
    }
    total = add(total, found);
    if (RandomUint128(total) < found) forEachBit(rows, [&](int row) { pick[row] = other[row]; });
  }
  --depth_;
  return total;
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

// What remains to be counted below a node for the given rows, as a digest;
// false when some line among them might come to equal another line, which
// ties the count to lines elsewhere.
bool Counter::keyOf(std::uint64_t rows, Key& key) const {
  const int n = engine_.size();
  const std::uint64_t full = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  std::uint64_t live = 0, columns = 0;
  forEachBit(rows, [&](int row) {
    if (const std::uint64_t empty = engine_.emptyOfRow(row)) {
      live |= std::uint64_t{1} << row;
      columns |= empty;
    }
  });
  for (const LinePair& pair : mayMatch_) {
    const std::uint64_t lines = pair.isRow ? live : columns;
    if (!(lines >> pair.a & 1) && !(lines >> pair.b & 1)) continue;
    if (!(pair.isRow ? engine_.rowsDiffer(pair.a, pair.b) : engine_.columnsDiffer(pair.a, pair.b))) return false;
  }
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
  key = {mix(digest.high), mix(digest.low)};
  return true;
}

// A remembered remainder: its pick's digits go into the rows' empty cells.
bool Counter::recall(const Key& key, std::uint64_t rows, RowDigits& pick, SolutionCount& count) {
  auto known = newer_.counts.find(key);
  const Memory* memory = &newer_;
  if (known == newer_.counts.end()) {
    known = older_.counts.find(key);
    if (known == older_.counts.end()) return false;
    memory = &older_;
  }
  count = known->second.count;
  std::size_t at = known->second.digits;
  forEachBit(rows, [&](int row) {
    const std::uint64_t empty = engine_.emptyOfRow(row), ones = engine_.onesOfRow(row);
    pick[row] = empty && count != 0 ? (ones & ~empty) | memory->digits[at++] : ones;
  });
  if (memory == &older_) remember(key, rows, count, pick);  // still in use: keep it
  return true;
}

void Counter::remember(const Key& key, std::uint64_t rows, SolutionCount count, const RowDigits& pick) {
  if (newer_.digits.size() + kMaxSide > kDigitsPerGeneration) {
    older_ = std::move(newer_);
    newer_ = {};
  }
  newer_.counts.emplace(key, Known{count, newer_.digits.size()});
  if (count == 0) return;
  forEachBit(rows, [&](int row) {
    if (const std::uint64_t empty = engine_.emptyOfRow(row)) newer_.digits.push_back(pick[row] & empty);
  });
}

bool Counter::outOfTime() {
  if (control_.stopped()) return true;
  return ++nodes_ % kNodesPerClockRead == 0 && control_.expired(depth_);
}

}  // namespace zerone::engine
