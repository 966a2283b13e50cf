// Counting grids by meeting in the middle. The board is cut between its two
// middle rows, and each half is enumerated from the row at the cut outwards:
// distinct valid rows, no three equal digits down a column. Lower halves are
// filed by their columns' numbers of 1s and their row at the cut. An upper
// half looks up the lower halves whose columns hold the 1s its own still
// need, and among them only those whose row at the cut keeps the rule of
// three: where the upper half ends in two equal digits, the lower one must
// begin with the other digit, and where both sides give the same digit,
// neither may repeat it beyond. A pair is a grid when, besides, no row of
// one half is a row of the other and no two columns are equal in both
// halves (each half keeps its equal columns as a mask of column pairs, so
// that this is one test).
//
// Shares: a half's share is a weighted sum of its columns' 1s modulo the
// number of shards. A lower half completes an upper one only with the 1s
// the upper one lacks, so its share follows from the upper half's, and each
// grid is counted by one shard, which enumerates and files its own halves
// only. Symmetry: on a board without digits, swapping 0s and 1s and
// mirroring left to right map grids to grids, and the upper halves at one
// row at the cut to those at its image; so only upper halves at the least
// row of each set of images are enumerated. Turning a grid upside down
// swaps its halves, so of the pairs of rows at the cut (upper, lower) that
// the three symmetries relate, only the least is counted, for all of them.
#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <bit>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>


#include "zerone/gridcount/bit_union.h"
#include "zerone/grid_count.h"
#include "zerone/gridcount/grid_draw.h"
#include "zerone/base/physical_memory.h"
#include "zerone/gridcount/key_numbers.h"
#include "zerone/base/random.h"
#include "zerone/base/seeded_random.h"
#include "zerone/board/line_bits.h"

namespace zerone {
namespace {

// The valid rows of a side, counted.
constexpr int validRows(int n) {
  int count = 0;
  for (std::uint64_t x = 0; x <= FullMask(n); ++x)
    count += std::popcount(x) * 2 == n && !RunsOfThree(x) && !RunsOfThree(FullMask(n) & ~x);
  return count;
}

// The valid rows of a side up to kMaxGridCountSide, one bit each, fit these
// words.
constexpr int kRowWords = (validRows(kMaxGridCountSide) + 63) / 64;
constexpr int kMaxHalf = kMaxGridCountSide / 2;

// Pairs of columns a < b, numbered in a triangle: (0,1) (0,2) (1,2) (0,3) ...
constexpr int pairBit(int a, int b) { return b * (b - 1) / 2 + a; }
constexpr int kColumnPairs = pairBit(kMaxGridCountSide - 2, kMaxGridCountSide - 1) + 1;
constexpr int kPairWords = (kColumnPairs + 63) / 64;

// A half's rows by index, from the cut outwards.
using RowOrder = std::array<std::uint16_t, kMaxHalf>;

// Each column's 1s in a half, three bits a column.
constexpr int kOnesBits = 3;
static_assert(kMaxHalf < 1 << kOnesBits && kOnesBits * kMaxGridCountSide + 10 <= 64);

// What a half keeps for matching: a lower one once filed by its 1s and its
// row at the cut, an upper one once its 1s are looked up.
struct Kept {
  std::uint64_t equalColumns[kPairWords];   // pairs of its columns that are equal (pairBit)
  RowOrder order;                           // its rows by index, from the cut outwards
  std::uint16_t runs;                       // columns whose two rows nearest the cut are equal
};

// One half of the board, as enumerated from the row at the cut.
struct Half {
  std::uint64_t ones;                       // per column, its 1s
  Kept kept;
};

// The halves of a group, in its order, that repeat the digit at the cut in
// the same columns.
struct RunsRange {
  std::uint16_t runs;
  std::uint32_t begin, end;
};

// The lower halves of one key. A large group is kept instead as sets of its
// halves, one bit a half: per feature, the halves that have a pair of
// columns equal or that hold a valid row (only the rows some half of the
// group holds have a set). An upper half then rules out 64 halves at a time
// with a few ORs, one set for each pair of columns it has equal and row it
// holds, instead of trying them one by one; each set is read straight
// through. The halves are ordered by the columns where they repeat the
// digit at the cut, so that those a row at the cut rules out for that take
// whole words, which are then skipped.
struct LowerGroup {
  static constexpr std::size_t kSetsFrom = 8;  // halves from which sets pay
  static constexpr std::uint16_t kNoSet = 0xffff;
  std::vector<Kept> halves;                     // a small group's, one by one
  std::size_t size = 0, words = 0;              // halves, and words of a set
  std::vector<std::uint64_t> sets;              // per feature, its set
  std::vector<std::uint16_t> rowSet;            // per valid row, its feature, or kNoSet
  std::vector<RunsRange> byRuns;                // the halves, by the columns they repeat
  std::vector<RowOrder> orders;                 // per half, when grids are to be drawn
};

// The lower halves' limit within the count's memory limit: the upper
// halves matched at once take at most a quarter of it besides.
std::size_t lowerLimitWithin(std::size_t memoryLimit) { return memoryLimit / 5 * 4; }

class GridCounter {
 public:
  // With `drawing`, the lower halves keep their rows so that draw() can
  // rebuild a grid; `abandon`, when given, is asked now and then whether to
  // give up.
  GridCounter(const Zerone& board, const GridCountOptions& options, bool drawing = false,
              std::function<bool()> abandon = {})
      : drawing_(drawing),
        abandon_(std::move(abandon)),
        n_(std::clamp(board.Size, 2, kMaxGridCountSide)),
        h_(n_ / 2),
        full_(static_cast<std::uint16_t>(FullMask(n_))),
        options_(options),
        memoryLimit_(lowerLimitWithin(options.memoryLimit)) {
    for (std::uint32_t x = 0; x <= full_; ++x)
      if (std::popcount(x) * 2 == n_ && !RunsOfThree(x) && !RunsOfThree(full_ & ~x)) {
        rows_.push_back(static_cast<std::uint16_t>(x));
        std::uint64_t& ones = rowOnes_.emplace_back(0);
        for (int c = 0; c < n_; ++c) ones |= static_cast<std::uint64_t>(x >> c & 1) << (kOnesBits * c);
        auto& pairs = rowPairs_.emplace_back();
        for (int b = 1; b < n_; ++b)
          for (int a = 0; a < b; ++a)
            if ((x >> a & 1) == (x >> b & 1)) pairs[pairBit(a, b) / 64] |= std::uint64_t{1} << (pairBit(a, b) % 64);
      }
    bool empty = true;
    candidates_.resize(static_cast<std::size_t>(n_));
    for (int r = 0; r < n_; ++r) {
      std::uint32_t zeros = 0, ones = 0;
      for (int c = 0; c < n_; ++c)
        if (const Cell& cell = board.Board[r][c]; cell.Defined) (cell.Value ? ones : zeros) |= 1u << c;
      empty &= (zeros | ones) == 0;
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if ((rows_[i] & zeros) == 0 && (rows_[i] & ones) == ones) candidates_[r].push_back(i);
      auto& set = candidateSets_.emplace_back();
      for (const int i : candidates_[r]) set[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    for (int c = 0; c < n_; ++c) allHalf_ |= static_cast<std::uint64_t>(h_) << (kOnesBits * c);
    // Both halves from the cut outwards.
    for (int r = h_ - 1; r >= 0; --r) upperOrder_.push_back(r);
    for (int r = h_; r < n_; ++r) lowerOrder_.push_back(r);
    // Shards: a half's share is a weighted sum of its columns' 1s, modulo
    // the shards; a lower half that completes an upper one needs the 1s
    // that it lacks, so its share follows from the upper half's.
    const auto shards = static_cast<std::uint64_t>(options_.shards);
    std::uint64_t weights[kMaxGridCountSide], allShare = 0;
    // Unrelated weights: any pattern among them would fold many vectors of
    // 1s onto few shares.
    SeededRandom unrelated(0);
    for (int c = 0; c < n_; ++c) {
      weights[c] = unrelated.next() >> 20;
      allShare += weights[c] * static_cast<std::uint64_t>(h_);
    }
    for (const std::uint16_t row : rows_) {
      std::uint64_t share = 0;
      for (int c = 0; c < n_; ++c) share += (row >> c & 1) * weights[c];
      rowShares_.push_back(static_cast<int>(share % shards));
    }
    upperShare_ = options_.shard;
    lowerShare_ = static_cast<int>((allShare % shards + shards - static_cast<std::uint64_t>(options_.shard)) % shards);
    byShare_.assign(static_cast<std::size_t>(n_), std::vector<std::vector<int>>(shards));
    for (int r = 0; r < n_; ++r)
      for (const int i : candidates_[r]) byShare_[r][rowShares_[i]].push_back(i);
    // With many shards, few of the last rows complete a share, and walking
    // every half but its last row would cost a shard the most; then the
    // last two rows are taken together, from the pairs that complete it.
    if (options_.shards >= kSharesForLastPairs && h_ >= 3) {
      upperEnds_ = endPairs(upperOrder_);
      lowerEnds_ = endPairs(lowerOrder_);
    }
    // Turning a grid upside down swaps its halves: a pair of rows at the
    // cut and its images under all eight symmetries count alike, so only
    // the least of them is counted, for all. Not when drawing, whose walk
    // takes every pair of an upper row at the cut. A whole count takes the
    // pair whose lower row is least, and so files only the lower halves at
    // the least row of each set of images, a quarter of them; a shard
    // keeps the upper row least, as its shares were first dealt.
    const bool lowerLeast = empty && !drawing_ && options_.shards == 1;
    for (const int i : candidates_[upperOrder_[0]])
      if (const int images = empty && !lowerLeast ? imagesIfLeast(rows_[i]) : 1; images > 0) {
        upperCuts_.push_back(i);
        weights_.push_back(images);
      }
    for (const int i : candidates_[lowerOrder_[0]])
      if (!lowerLeast || imagesIfLeast(rows_[i]) > 0) lowerCuts_.push_back(i);
    if (empty && !drawing_)
      for (const int a : upperCuts_) {
        std::vector<std::uint8_t>& weights = pairWeights_.emplace_back(rows_.size(), 0);
        for (const int b : lowerCuts_) weights[b] = pairImagesIfLeast(rows_[a], rows_[b], lowerLeast);
      }
  }

  // The count; none when the lower halves would pass the memory limit or
  // the count was abandoned.
  std::optional<Uint128> run() {
    itemCounts_.assign(upperCuts_.size(), 0);
    itemBounds_.assign(upperCuts_.size(), {});
    // Refused at once when even the bound says they would not fit, rather
    // than after filing halves up to the limit (shares are near even).
    const auto [upper, lower] = halvesAtMost();
    if (!lowerHalvesFit(lower)) return std::nullopt;
    // Threads only as many as the halves keep busy: a small board's count
    // takes less than starting them (reduction counts many such boards).
    threads_ = static_cast<int>(std::clamp((upper + lower) / options_.shards / kHalvesPerThread, 1.0,
                                           static_cast<double>(options_.threads)));
    listFollowers(upper + lower);
    fileLowerHalves();
    if (halted_) return std::nullopt;
    // Threads take the upper halves by their row at the cut; this one
    // reports progress between its own.
    std::vector<Uint128> totals(static_cast<std::size_t>(threads_), 0);
    std::atomic<std::size_t> next{0}, done{0};
    const std::size_t room = upperRoom();
    const auto work = [&](int t) {
      Uppers uppers;  // kept for the next row at the cut: fresh pages cost more than counting
      for (std::size_t i; (i = next++) < upperCuts_.size();) {
        itemCounts_[i] = matchInParts(i, room, uppers) * static_cast<Uint128>(pairWeights_.empty() ? weights_[i] : 1);
        totals[t] += itemCounts_[i];
        ++done;
        if (t == 0 && options_.progress)
          options_.progress(static_cast<double>(done) / static_cast<double>(upperCuts_.size()));
      }
    };
    {
      std::vector<std::jthread> helpers;
      for (int t = 1; t < threads_; ++t) helpers.emplace_back(work, t);
      work(0);
    }
    if (halted_) return std::nullopt;
    if (options_.progress) options_.progress(1);
    Uint128 total = 0;
    for (const Uint128 t : totals) total += t;
    return total;
  }

  bool abandoned() const { return abandoned_; }

  // At most how many halves the board has above the cut and below it
  // (for the whole board, not a shard).
  std::pair<double, double> halvesAtMost() const { return {halvesAtMost(upperOrder_), halvesAtMost(lowerOrder_)}; }

  // Whether this shard's lower halves fit the memory limit, by that bound
  // for the whole board's.
  bool lowerHalvesFit(double lower) const {
    return lower / options_.shards * static_cast<double>(sizeof(Kept)) <=
           static_cast<double>(memoryLimit_);
  }

  // The grid numbered `index` (below the count) in the order run() counted
  // them: its row at the cut, then its pair of halves in the walk of
  // matchAll, then which image of the least row at the cut it takes. Only
  // for a counter that is drawing.
  Zerone draw(Uint128 index) {
    abandon_ = nullptr;  // the count is done: the draw finishes
    std::size_t item = 0;
    while (index >= itemCounts_[item]) index -= itemCounts_[item++];
    const auto weight = static_cast<Uint128>(weights_[item]);
    const int image = static_cast<int>(index % weight);
    Uppers uppers;
    std::optional<Pair> pair;
    auto rest = static_cast<std::uint64_t>(index / weight);
    for (const Part part : partsOf(item)) {
      if (pair) break;
      uppersAt(upperCuts_[item], part, kAllUppers, uppers);
      rest -= static_cast<std::uint64_t>(matchAll(uppers, item, rest, &pair));
    }
    std::uint32_t rows[kMaxGridCountSide] = {};
    for (int k = 0; k < h_; ++k) {
      rows[upperOrder_[k]] = rows_[pair->upper->order[k]];
      rows[lowerOrder_[k]] = rows_[(pair->group->sets.empty() ? pair->group->halves[pair->lower].order
                                                              : pair->group->orders[pair->lower])[k]];
    }
    // The image-th of the transforms that take the row at the cut to rows
    // not met before: none, swapping digits, mirroring, both.
    const std::uint32_t atCut = rows[upperOrder_[0]];
    std::uint32_t seen[4];
    int distinct = 0;
    for (int t = 0; t < 4; ++t) {
      const std::uint32_t moved = transformed(atCut, t);
      if (std::find(seen, seen + distinct, moved) != seen + distinct) continue;
      seen[distinct] = moved;
      if (distinct++ == image) {
        for (int r = 0; r < n_; ++r) rows[r] = transformed(rows[r], t);
        break;
      }
    }
    Zerone grid = New(n_);
    for (int r = 0; r < n_; ++r)
      for (int c = 0; c < n_; ++c) grid.Board[r][c] = {true, static_cast<std::int8_t>(rows[r] >> c & 1)};
    return grid;
  }

 private:
  // The pairs of candidates for a half's last two rows, by the part of its
  // share they make up and, while that table stays small, by the valid row
  // before them too (leaving out the pairs that make three equal digits
  // with it): a shard then tries few more pairs than its halves take.
  struct EndPairs {
    using Pair = std::array<std::uint16_t, 2>;
    bool byRowBefore = false;
    std::size_t rows = 0;
    std::vector<std::uint32_t> start;  // per key, where its pairs begin; then their end
    std::vector<Pair> pairs;
    std::span<const Pair> at(int part, int before) const {
      const std::size_t key = static_cast<std::size_t>(part) * (byRowBefore ? rows : 1) +
                              static_cast<std::size_t>(byRowBefore ? before : 0);
      return {pairs.data() + start[key], pairs.data() + start[key + 1]};
    }
  };
  static constexpr std::size_t kEndKeysAtMost = std::size_t{1} << 22;

  EndPairs endPairs(const std::vector<int>& order) const {
    const auto shards = static_cast<std::size_t>(options_.shards);
    std::vector<std::vector<EndPairs::Pair>> byPart(shards);
    for (const int x : candidates_[order[h_ - 2]])
      for (const int y : candidates_[order[h_ - 1]])
        if (x != y)
          byPart[static_cast<std::size_t>((rowShares_[x] + rowShares_[y]) % options_.shards)].push_back(
              {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    EndPairs ends;
    ends.rows = rows_.size();
    ends.byRowBefore = shards * ends.rows <= kEndKeysAtMost;
    for (const auto& pairs : byPart)
      for (std::size_t before = 0; before < (ends.byRowBefore ? ends.rows : 1); ++before) {
        ends.start.push_back(static_cast<std::uint32_t>(ends.pairs.size()));
        const std::uint32_t b = rows_[before];
        for (const auto& [x, y] : pairs) {
          const std::uint32_t c = rows_[x], d = rows_[y];
          if (!ends.byRowBefore || (x != before && y != before && ((b & c & d) | (~b & ~c & ~d & full_)) == 0))
            ends.pairs.push_back({x, y});
        }
      }
    ends.start.push_back(static_cast<std::uint32_t>(ends.pairs.size()));
    return ends;
  }

  // Listing takes rows^3 steps and saves a walk about as many a half, so
  // only a board with more `halves` (at most, both sides) than rows^2 has
  // them listed (at side 14 the list takes a tenth of a second).
  void listFollowers(double halves) {
    const std::size_t count = rows_.size();
    followersStart_.clear();
    followers_.clear();
    if (halves < static_cast<double>(count * count)) return;
    for (std::size_t before = 0; before < count; ++before)
      for (std::size_t last = 0; last < count; ++last) {
        followersStart_.push_back(static_cast<std::uint32_t>(followers_.size()));
        // Where the two agree, the next row must differ.
        const std::uint32_t agree = ~(rows_[before] ^ rows_[last]) & full_;
        if (before != last)
          for (std::size_t next = 0; next < count; ++next)
            if (((rows_[next] ^ rows_[last]) & agree) == agree) followers_.push_back(static_cast<std::uint16_t>(next));
      }
    followersStart_.push_back(static_cast<std::uint32_t>(followers_.size()));
  }

  // A row under transform t: bit 0 swaps the digits, bit 1 mirrors.
  std::uint32_t transformed(std::uint32_t row, int t) const {
    if (t & 2) {
      std::uint32_t mirrored = 0;
      for (int c = 0; c < n_; ++c) mirrored |= (row >> c & 1) << (n_ - 1 - c);
      row = mirrored;
    }
    return t & 1 ? full_ & ~row : row;
  }

  // How many pairs of rows at the cut (upper, lower) a pair becomes by
  // swapping digits, mirroring and swapping the halves, when it is the
  // least of them, by its upper row first or, with `lowerFirst`, its lower
  // one; 0 otherwise.
  int pairImagesIfLeast(std::uint32_t a, std::uint32_t b, bool lowerFirst) const {
    if (lowerFirst) std::swap(a, b);
    std::uint64_t images[8];
    for (int t = 0; t < 4; ++t) {
      const std::uint64_t x = transformed(a, t), y = transformed(b, t);
      images[2 * t] = x << 16 | y;
      images[2 * t + 1] = y << 16 | x;
    }
    std::sort(std::begin(images), std::end(images));
    if (images[0] != (std::uint64_t{a} << 16 | b)) return 0;
    return static_cast<int>(std::unique(std::begin(images), std::end(images)) - std::begin(images));
  }

  // How many rows a row becomes by swapping digits and mirroring, when it
  // is the least of them; 0 otherwise.
  int imagesIfLeast(std::uint32_t row) const {
    std::uint32_t images[] = {row, transformed(row, 1), transformed(row, 2), transformed(row, 3)};
    std::sort(std::begin(images), std::end(images));
    if (images[0] != row) return 0;
    return static_cast<int>(std::unique(std::begin(images), std::end(images)) - std::begin(images));
  }

  // The upper halves at one row at the cut, in the order they are matched:
  // by the 1s they need (numbered as the lower halves' were filed), then by
  // a print of their equal columns, so that halves alike in both follow one
  // another (sorted through small keys, then the halves put in their order
  // once, since each group of lower halves walks them again), and then in
  // the order walked, which keeps halves that share rows together (their
  // rows' sets stay in cache). Halves with equal columns alike have one
  // print; the rare others that share it only share less of the work.
  struct Key {
    std::uint64_t columnsPrint;
    std::uint32_t needs;  // the lower halves' 1s, by number
    std::uint32_t place;  // in halves
    bool operator<(const Key& other) const {
      if (needs != other.needs) return needs < other.needs;
      return columnsPrint != other.columnsPrint ? columnsPrint < other.columnsPrint : place < other.place;
    }
  };
  static std::uint64_t columnsPrint(const Kept& half) {
    std::uint64_t print = 0;
    for (int w = 0; w < kPairWords; ++w) print = (print ^ half.equalColumns[w]) * 0x9E3779B97F4A7C15u;
    return print;
  }
  static bool sameEqualColumns(const Kept& a, const Kept& b) {
    for (int w = 0; w < kPairWords; ++w)
      if (a.equalColumns[w] != b.equalColumns[w]) return false;
    return true;
  }
  struct Uppers {
    std::vector<Kept> halves, unsorted;
    std::vector<Key> byNeeds, sorted;
    std::vector<std::uint32_t> starts;  // per number of 1s, where its keys begin
    std::vector<std::size_t> perNeeds;  // per number of 1s, the halves that need them, past the room
    // For matching(), in a group kept as sets: the lower halves that the
    // row at the cut rules out, then those and the ones the current equal
    // columns rule out too; room for the rest; the words where the row at
    // the cut leaves some.
    std::vector<std::uint64_t> runsOut, pairsOut, room;
    std::vector<WordRange> live;
  };

  // A row at the cut's upper halves, kept for matching, take their share
  // of the memory limit: a quarter of it, split among the threads. Past
  // that, they are matched in parts, each part the halves whose needed 1s
  // have numbers in a range, so that a part still meets each group of
  // lower halves once for all the halves that need it.
  struct Part {
    std::uint32_t from = 0, to = ~std::uint32_t{0};  // numbers of needed 1s
  };
  static constexpr std::size_t kAllUppers = ~std::size_t{0};
  static constexpr std::size_t kUppersShareOfMemory = 4;
  std::size_t upperRoom() const {
    // Each is kept twice over, half and key, while sorted; vectors grow to twice their need.
    constexpr std::size_t bytes = 2 * (2 * sizeof(Kept) + 2 * sizeof(Key));
    return std::max<std::size_t>(
        1, memoryLimit_ / kUppersShareOfMemory / static_cast<std::size_t>(threads_) / bytes);
  }

  // The grids of the item-th upper row at the cut, its upper halves
  // matched all at once if they fit `room`, else in as few parts as keep
  // within it (but for needed 1s whose halves alone pass it); draw() takes
  // the same parts.
  Uint128 matchInParts(std::size_t item, std::size_t room, Uppers& uppers) {
    if (uppersAt(upperCuts_[item], {}, room, uppers) <= room) return matchAll(uppers, item);
    std::vector<std::uint32_t>& bounds = itemBounds_[item];
    bounds = {0};
    std::size_t inPart = 0;
    for (std::uint32_t needs = 0; needs < uppers.perNeeds.size(); ++needs) {
      if (inPart > 0 && inPart + uppers.perNeeds[needs] > room) {
        bounds.push_back(needs);
        inPart = 0;
      }
      inPart += uppers.perNeeds[needs];
    }
    bounds.push_back(~std::uint32_t{0});
    Uint128 count = 0;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
      uppersAt(upperCuts_[item], {bounds[k], bounds[k + 1]}, kAllUppers, uppers);
      count += matchAll(uppers, item);
    }
    return count;
  }

  // The parts of the item-th upper row at the cut, as matchInParts() took them.
  std::vector<Part> partsOf(std::size_t item) const {
    const std::vector<std::uint32_t>& bounds = itemBounds_[item];
    if (bounds.empty()) return {Part{}};
    std::vector<Part> parts;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) parts.push_back({bounds[k], bounds[k + 1]});
    return parts;
  }

  // The upper halves at a row at the cut in a part, but not those whose
  // columns need 1s that no lower half has. Returns how many the part
  // holds; past `room`, they are not kept but counted, by their needed 1s,
  // in `uppers.perNeeds`.
  std::size_t uppersAt(int cut, Part part, std::size_t room, Uppers& uppers) const {
    uppers.unsorted.clear();
    uppers.byNeeds.clear();
    std::size_t halves = 0;
    enumerate(
        upperOrder_, cut, upperShare_,
        [&](std::uint64_t ones) -> std::optional<std::uint32_t> {
          const std::optional<std::uint32_t> needs = onesNumbers_.find(allHalf_ - ones);
          if (needs && *needs >= part.from && *needs < part.to) return needs;
          return std::nullopt;
        },
        [&](const Half& half, std::uint32_t needs) {
          if (halves++ < room) {
            const Kept& kept = uppers.unsorted.emplace_back(half.kept);
            uppers.byNeeds.push_back({columnsPrint(kept), needs, static_cast<std::uint32_t>(uppers.unsorted.size() - 1)});
            return;
          }
          if (halves == room + 1) {
            uppers.perNeeds.assign(onesGroups_.size(), 0);
            for (const Key& key : uppers.byNeeds) ++uppers.perNeeds[key.needs];
          }
          ++uppers.perNeeds[needs];
        });
    if (halves > room) return halves;
    sortByNeeds(uppers);
    uppers.halves.clear();
    for (Key& key : uppers.byNeeds) {
      uppers.halves.push_back(uppers.unsorted[key.place]);
      key.place = static_cast<std::uint32_t>(uppers.halves.size() - 1);
    }
    return halves;
  }

  // Sorts the keys: by the 1s they need through a count of each, where
  // those are few beside the keys (a full sort of all the keys took a fifth
  // of the empty board's time), then each run of one by the rest.
  void sortByNeeds(Uppers& uppers) const {
    auto& keys = uppers.byNeeds;
    const std::size_t numbers = onesGroups_.size();
    if (numbers > 4 * keys.size()) {
      std::sort(keys.begin(), keys.end());
      return;
    }
    auto& starts = uppers.starts;
    starts.assign(numbers + 1, 0);
    for (const Key& key : keys) ++starts[key.needs + 1];
    for (std::size_t i = 1; i <= numbers; ++i) starts[i] += starts[i - 1];
    uppers.sorted.resize(keys.size());
    for (const Key& key : keys) uppers.sorted[starts[key.needs]++] = key;
    keys.swap(uppers.sorted);
    for (auto first = keys.begin(); first != keys.end();) {
      const auto last = std::find_if(first, keys.end(), [&](const Key& key) { return key.needs != first->needs; });
      std::sort(first, last);
      first = last;
    }
  }

  static std::uint64_t keyOf(std::uint64_t ones, int atCut) { return ones << 10 | static_cast<std::uint64_t>(atCut); }

  // Threads take the lower halves by their row at the cut, whose keys no
  // other thread files.
  void fileLowerHalves() {
    std::mutex merging;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
      for (std::size_t i; (i = next++) < lowerCuts_.size();) {
        std::unordered_map<std::uint64_t, LowerGroup> filed;
        // Added to the shared tally a batch at a time: an atomic add a half
        // would pass its cache line between the threads for every half.
        std::size_t halvesHere = 0;
        const auto every = [](std::uint64_t) -> std::optional<std::uint32_t> { return 0; };
        enumerate(lowerOrder_, lowerCuts_[i], lowerShare_, every, [&](const Half& half, std::uint32_t) {
          if (++halvesHere % kHalvesPerTally == 0 &&
              filedBytes_.fetch_add(kHalvesPerTally * sizeof(Kept), std::memory_order_relaxed) +
                      kHalvesPerTally * sizeof(Kept) >
                  memoryLimit_) {
            halted_ = true;
            return;
          }
          filed[keyOf(half.ones, lowerCuts_[i])].halves.push_back(half.kept);
        });
        std::size_t bytes = halvesHere % kHalvesPerTally * sizeof(Kept);
        for (auto& [key, group] : filed) bytes += makeSets(group);
        if (filedBytes_.fetch_add(bytes) + bytes > memoryLimit_) halted_ = true;
        const std::lock_guard lock(merging);
        for (auto& [key, group] : filed) {
          const LowerGroup& kept = lower_.emplace(key, std::move(group)).first->second;
          const auto [number, added] = onesNumbers_.insert(key >> 10, static_cast<std::uint32_t>(onesGroups_.size()));
          if (added) onesGroups_.emplace_back();
          onesGroups_[number].push_back({lowerCuts_[i], &kept});
        }
      }
    };
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads_; ++t) helpers.emplace_back(work);
    work();
  }

  // Features of a group's halves, numbered: pairs of equal columns, then
  // the rows that some half of the group holds, in the order first met.
  // (Numbered for this side: unused numbers would spread the sets.)
  static int pairFeature(int pair) { return pair; }
  int rowFeatures() const { return pairBit(n_ - 2, n_ - 1) + 1; }

  // Makes a large group's sets; returns the bytes they take beyond the
  // halves they replace (modulo 2^64 when they take less).
  std::size_t makeSets(LowerGroup& group) const {
    group.size = group.halves.size();
    if (group.size < LowerGroup::kSetsFrom) return 0;
    group.words = (group.size + 63) / 64;
    std::sort(group.halves.begin(), group.halves.end(),
              [](const Kept& a, const Kept& b) { return a.runs < b.runs; });
    for (std::uint32_t i = 0; i < group.size; ++i)
      if (i == 0 || group.halves[i].runs != group.halves[i - 1].runs)
        group.byRuns.push_back({group.halves[i].runs, i, i + 1});
      else
        group.byRuns.back().end = i + 1;
    if (drawing_)
      for (const Kept& lower : group.halves) group.orders.push_back(lower.order);
    group.rowSet.assign(rows_.size(), LowerGroup::kNoSet);
    int features = rowFeatures();
    for (const Kept& lower : group.halves)
      for (int k = 0; k < h_; ++k)
        if (std::uint16_t& feature = group.rowSet[lower.order[k]]; feature == LowerGroup::kNoSet)
          feature = static_cast<std::uint16_t>(features++);
    group.sets.assign(group.words * static_cast<std::size_t>(features), 0);
    const auto set = [&](int feature, std::size_t i) {
      group.sets[static_cast<std::size_t>(feature) * group.words + i / 64] |= std::uint64_t{1} << (i % 64);
    };
    for (std::size_t i = 0; i < group.size; ++i) {
      const Kept& lower = group.halves[i];
      for (int k = 0; k < h_; ++k) set(group.rowSet[lower.order[k]], i);
      for (int w = 0; w < kPairWords; ++w)
        for (std::uint64_t pairs = lower.equalColumns[w]; pairs; pairs &= pairs - 1)
          set(pairFeature(64 * w + std::countr_zero(pairs)), i);
    }
    std::vector<Kept>().swap(group.halves);
    return (group.sets.size() * sizeof(std::uint64_t) + group.rowSet.size() * sizeof(std::uint16_t) +
            group.byRuns.size() * sizeof(RunsRange) + group.orders.size() * sizeof(RowOrder)) -
           group.size * sizeof(Kept);
  }

  // At most how many halves the whole board has on the rows of `order`:
  // the sequences of candidate rows from the cut outwards with no three
  // equal digits down a column, rows allowed to repeat (a fifth more at
  // side 10).
  double halvesAtMost(const std::vector<int>& order) const {
    if (h_ < 2) return static_cast<double>(candidates_[order[0]].size());
    // Ways to end in the pair (row before, last row), by candidate places.
    const auto& first = candidates_[order[0]];
    std::vector<double> ways(first.size() * candidates_[order[1]].size());
    std::fill(ways.begin(), ways.end(), 1.0);
    for (int depth = 2; depth < h_; ++depth) {
      const auto& before = candidates_[order[depth - 2]];
      const auto& last = candidates_[order[depth - 1]];
      const auto& next = candidates_[order[depth]];
      std::vector<double> onwards(last.size() * next.size(), 0);
      for (std::size_t a = 0; a < before.size(); ++a)
        for (std::size_t b = 0; b < last.size(); ++b) {
          const double w = ways[a * last.size() + b];
          if (w == 0) continue;
          const std::uint32_t x = rows_[before[a]], y = rows_[last[b]];
          // Where the two rows agree, the next must differ.
          const std::uint32_t agree = ~(x ^ y) & full_;
          for (std::size_t c = 0; c < next.size(); ++c)
            if (((rows_[next[c]] ^ y) & agree) == agree) onwards[b * next.size() + c] += w;
        }
      ways = std::move(onwards);
    }
    double total = 0;
    for (const double w : ways) total += w;
    return total;
  }

  // Every half whose rows, from the cut outwards in `order`, are distinct
  // candidates with no three equal digits down a column, with the given
  // row at the cut and in the given share, and whose columns' 1s it
  // `keep`s: `keep` gives the tag that `visit` takes along with the half,
  // or none for a half left out. The last row is taken from the
  // candidates that complete the share, so a shard walks little more than
  // its own halves.
  template <typename Keep, typename Visit>
  void enumerate(const std::vector<int>& order, int atCut, int share, Keep keep, Visit visit) const {
    const auto& ends = &order == &upperOrder_ ? upperEnds_ : lowerEnds_;
    int chosen[kMaxHalf + 1];
    std::uint64_t used[kRowWords] = {};
    std::uint64_t ones[kMaxHalf + 1] = {};
    int parts[kMaxHalf + 1] = {};
    std::uint64_t visited = 0;
    const int h = std::clamp(h_, 1, kMaxHalf);  // as the constructor keeps it, spelled out for the compiler
    const auto descend = [&](auto& self, int depth) -> void {
      if (halted_.load(std::memory_order_relaxed)) return;
      if (depth >= h) {
        if (abandon_ && visited++ % kVisitsPerAbandonCheck == 0 && abandon_()) abandoned_ = halted_ = true;
        if (const auto tag = keep(ones[depth])) visit(makeHalf(chosen, ones[depth]), *tag);
        return;
      }
      // Shares below the shards, so no division (which would cost the walk
      // more than the rest of a step).
      const int wanted = share >= parts[depth] ? share - parts[depth] : share - parts[depth] + options_.shards;
      if (depth >= 1 && depth == h - 2 && !ends.start.empty()) {
        for (const auto& [x, y] : ends.at(wanted, chosen[depth - 1])) {
          if ((used[x / 64] >> (x % 64) | used[y / 64] >> (y % 64)) & 1) continue;
          const std::uint32_t b = rows_[chosen[depth - 1]], c = rows_[x], d = rows_[y];
          // Pairs kept by the row before them make no three equal digits with it.
          if (!ends.byRowBefore && ((b & c & d) | (~b & ~c & ~d & full_))) continue;
          if (depth >= 2) {
            const std::uint32_t a = rows_[chosen[depth - 2]];
            if ((a & b & c) | (~a & ~b & ~c & full_)) continue;
          }
          chosen[depth] = x;
          chosen[depth + 1] = y;
          const std::uint64_t all = ones[depth] + rowOnes_[x] + rowOnes_[y];
          if (abandon_ && visited++ % kVisitsPerAbandonCheck == 0 && abandon_()) abandoned_ = halted_ = true;
          if (const auto tag = keep(all)) visit(makeHalf(chosen, all), *tag);
        }
        return;
      }
      const auto step = [&](int row) {
        chosen[depth] = row;
        ones[depth + 1] = ones[depth] + rowOnes_[row];
        const int part = parts[depth] + rowShares_[row];
        parts[depth + 1] = part >= options_.shards ? part - options_.shards : part;
        used[row / 64] |= std::uint64_t{1} << (row % 64);
        self(self, depth + 1);
        used[row / 64] &= ~(std::uint64_t{1} << (row % 64));
      };
      if (depth >= 2 && !followersStart_.empty()) {
        // Only the rows that may follow the two before, if they are
        // candidates here (and complete the share, for the last row).
        const auto& here = candidateSets_[order[depth]];
        const std::size_t pair = static_cast<std::size_t>(chosen[depth - 2]) * rows_.size() +
                                 static_cast<std::size_t>(chosen[depth - 1]);
        for (std::uint32_t i = followersStart_[pair]; i < followersStart_[pair + 1]; ++i) {
          const int row = followers_[i];
          if (((used[row / 64] | ~here[row / 64]) >> (row % 64) & 1) == 0 &&
              (depth < h - 1 || rowShares_[row] == wanted))
            step(row);
        }
        return;
      }
      const auto& options = depth == h - 1 ? byShare_[order[depth]][wanted] : candidates_[order[depth]];
      const int* begin = depth == 0 ? &atCut : options.data();
      const int* end = depth == 0 ? &atCut + 1 : options.data() + options.size();
      if (depth == 0 && h == 1 && rowShares_[atCut] != wanted) return;
      for (const int* it = begin; it != end; ++it) {
        const int row = *it;
        if (used[row / 64] >> (row % 64) & 1) continue;
        if (depth >= 2) {
          const std::uint32_t a = rows_[chosen[depth - 2]], b = rows_[chosen[depth - 1]], x = rows_[row];
          if ((a & b & x) | (~a & ~b & ~x & full_)) continue;
        }
        step(row);
      }
    };
    descend(descend, 0);
  }

  Half makeHalf(const int* chosen, std::uint64_t ones) const {
    // Bounds the constructor keeps, spelled out for the compiler.
    const int n = std::clamp(n_, 2, kMaxGridCountSide), h = n / 2;
    Half half{};
    half.ones = ones;
    // Two columns are equal in the half when they are in each of its rows.
    Kept& kept = half.kept;
    std::copy(rowPairs_[chosen[0]].begin(), rowPairs_[chosen[0]].end(), kept.equalColumns);
    for (int k = 1; k < h; ++k)
      for (int w = 0; w < kPairWords; ++w) kept.equalColumns[w] &= rowPairs_[chosen[k]][w];
    if (h >= 2) kept.runs = static_cast<std::uint16_t>(~(rows_[chosen[0]] ^ rows_[chosen[1]]) & full_);
    for (int k = 0; k < h; ++k) kept.order[k] = static_cast<std::uint16_t>(chosen[k]);
    return half;
  }

  // A grid as the pair of halves it is made of.
  struct Pair {
    const Kept* upper;
    const LowerGroup* group;
    std::size_t lower;  // its place in the group
  };

  // The grids that the upper halves at the item-th row at the cut complete
  // (each pair of rows at the cut weighted by the pairs it stands for, when
  // the halves' swap counts). Those that need the same 1s are matched
  // together, so that each group of lower halves they meet is read for all
  // of them at once. With `pair`, also the grid numbered `wanted` in the
  // order of this walk, if there are that many.
  Uint128 matchAll(Uppers& uppers, std::size_t item, std::uint64_t wanted = 0,
                     std::optional<Pair>* pair = nullptr) const {
    const auto& byNeeds = uppers.byNeeds;
    Uint128 count = 0;
    if (byNeeds.empty()) return count;
    const std::uint32_t atCut = rows_[uppers.halves.front().order[0]];  // the same for all
    for (auto first = byNeeds.begin(); first != byNeeds.end();) {
      const auto last = std::find_if(first, byNeeds.end(), [&](const Key& key) { return key.needs != first->needs; });
      for (const auto& [cut, group] : onesGroups_[first->needs]) {
        const int weight = pairWeights_.empty() ? 1 : pairWeights_[item][cut];
        if (weight == 0) continue;
        if (!pair && group->words == 1) {
          count += static_cast<Uint128>(matchingInOneWord(uppers, first, last, cut, *group)) *
                   static_cast<Uint128>(weight);
          continue;
        }
        // Many upper halves repeat a digit where this row at the cut
        // gives it too, so what rules out lower halves is gathered only
        // for those that do not: the row at the cut's once, their equal
        // columns' once for each run of halves alike.
        const std::uint64_t same = ~(atCut ^ rows_[cut]) & full_;
        bool runsGathered = false;
        const Kept* pairsGathered = nullptr;
        for (auto key = first; key != last; ++key) {
          const Kept& upper = uppers.halves[key->place];
          if (same & upper.runs) continue;
          if (!group->sets.empty()) {
            if (!runsGathered) runsRuledOut(*group, same, upper.order[0], uppers);
            if (!pairsGathered || !sameEqualColumns(upper, *pairsGathered)) pairsRuledOut(*group, upper, uppers);
            runsGathered = true;
            pairsGathered = &upper;
          }
          if (!pair) {
            count += static_cast<Uint128>(matching(upper, cut, *group, uppers, ~std::uint64_t{0}).count) *
                     static_cast<Uint128>(weight);
            continue;
          }
          // Drawing: every pair counts once.
          const auto seen = static_cast<std::uint64_t>(count);
          const bool ahead = wanted >= seen;
          const Matching found = matching(upper, cut, *group, uppers, ahead ? wanted - seen : ~std::uint64_t{0});
          if (ahead && wanted - seen < found.count) *pair = Pair{&upper, group, found.nth};
          count += found.count;
        }
      }
      first = last;
    }
    return count;
  }

  // What matching() counts, for the upper halves [first, last) and a group
  // kept as sets of one word: the same rules, held in registers. Most groups
  // of a board with digits are that small, and the vectors and ranges of the
  // general walk would cost them more than their words.
  std::uint64_t matchingInOneWord(const Uppers& uppers, std::vector<Key>::const_iterator first,
                                  std::vector<Key>::const_iterator last, int cut, const LowerGroup& group) const {
    const Kept& front = uppers.halves[first->place];
    const std::uint64_t same = ~(rows_[front.order[0]] ^ rows_[cut]) & full_;
    const auto setOf = [&](int feature) { return group.sets[static_cast<std::size_t>(feature)]; };
    std::uint64_t runsLeft = 0;  // the halves that repeat no digit both rows at the cut give
    for (const RunsRange& range : group.byRuns)
      if ((range.runs & same) == 0)
        runsLeft |= (range.end - range.begin == 64 ? ~std::uint64_t{0}
                                                    : (std::uint64_t{1} << (range.end - range.begin)) - 1)
                    << range.begin;
    if (const std::uint16_t feature = group.rowSet[front.order[0]]; feature != LowerGroup::kNoSet)
      runsLeft &= ~setOf(feature);
    std::uint64_t count = 0, pairsLeft = 0;
    const Kept* pairsGathered = nullptr;
    for (auto key = first; key != last && runsLeft != 0; ++key) {
      const Kept& upper = uppers.halves[key->place];
      if (same & upper.runs) continue;
      if (!pairsGathered || !sameEqualColumns(upper, *pairsGathered)) {
        pairsLeft = runsLeft;
        for (int w = 0; w < kPairWords; ++w)
          for (std::uint64_t pairs = upper.equalColumns[w]; pairs; pairs &= pairs - 1)
            pairsLeft &= ~setOf(pairFeature(64 * w + std::countr_zero(pairs)));
        pairsGathered = &upper;
      }
      std::uint64_t left = pairsLeft;
      for (int k = 1; k < h_; ++k)
        if (const std::uint16_t feature = group.rowSet[upper.order[k]]; feature != LowerGroup::kNoSet)
          left &= ~setOf(feature);
      count += static_cast<std::uint64_t>(std::popcount(left));
    }
    return count;
  }

  struct Matching {
    std::uint64_t count;  // the lower halves that match
    std::size_t nth;      // the one asked for, by its place in the group, if there are that many
  };

  // The lower halves of a group (at row `cut`) that complete an upper half
  // into grids, and the place of the nth of them. For a group kept as sets,
  // `uppers.pairsOut` holds those its row at the cut and equal columns rule
  // out.
  Matching matching(const Kept& upper, int cut, const LowerGroup& group, Uppers& uppers, std::uint64_t nth) const {
    // Columns where both sides give the same digit at the cut: neither
    // side may repeat it.
    const std::uint64_t same = ~(rows_[upper.order[0]] ^ rows_[cut]) & full_;
    Matching found{0, 0};
    if (same & upper.runs) return found;
    if (group.sets.empty()) {
      std::uint64_t rows[kRowWords] = {};
      for (int k = 0; k < h_; ++k) rows[upper.order[k] / 64] |= std::uint64_t{1} << (upper.order[k] % 64);
      for (std::size_t i = 0; i < group.halves.size(); ++i) {
        const Kept& lower = group.halves[i];
        std::uint64_t clash = lower.runs & same;
        for (int w = 0; w < kPairWords; ++w) clash |= lower.equalColumns[w] & upper.equalColumns[w];
        for (int k = 0; k < h_; ++k) clash |= rows[lower.order[k] / 64] >> (lower.order[k] % 64) & 1;
        if (clash == 0 && found.count++ == nth) found.nth = i;
      }
      return found;
    }
    // What rules a lower half out besides: a row of the upper half (but
    // the one at the cut, already in `pairsOut`).
    int ruledOut[kMaxHalf];
    int features = 0;
    for (int k = 1; k < h_; ++k)
      if (const std::uint16_t feature = group.rowSet[upper.order[k]]; feature != LowerGroup::kNoSet)
        ruledOut[features++] = feature;
    if (nth == ~std::uint64_t{0}) {
      // Only the count: each word of the union is counted as it is made.
      const std::uint64_t* sets[kMaxHalf];
      for (int f = 0; f < features; ++f) sets[f] = &group.sets[static_cast<std::size_t>(ruledOut[f]) * group.words];
      found.count = CountClearInUnion(uppers.pairsOut.data(), sets, features, uppers.live);
      return found;
    }
    std::vector<std::uint64_t>& room = uppers.room;
    room = uppers.pairsOut;
    unionOfSets(group, ruledOut, features, uppers.live, room);
    for (std::size_t w = 0; w < group.words; ++w) {
      const std::uint64_t free = ~room[w];
      const auto here = static_cast<std::uint64_t>(std::popcount(free));
      if (nth >= found.count && nth < found.count + here) {
        std::uint64_t rest = free;
        for (std::uint64_t skip = nth - found.count; skip > 0; --skip) rest &= rest - 1;
        found.nth = 64 * w + static_cast<std::size_t>(std::countr_zero(rest));
      }
      found.count += here;
    }
    return found;
  }

  // The union of the sets of the features over the words of `ranges`,
  // added to `out`.
  static void unionOfSets(const LowerGroup& group, const int* ruledOut, int features,
                          const std::vector<WordRange>& ranges, std::vector<std::uint64_t>& out) {
    for (int f = 0; f < features; ++f) {
      const std::uint64_t* set = &group.sets[static_cast<std::size_t>(ruledOut[f]) * group.words];
      for (const WordRange range : ranges)
        for (std::size_t w = range.begin; w < range.end; ++w) out[w] |= set[w];
    }
  }

  // To those the row at the cut rules out, the halves of a group that have
  // a pair of columns equal where the upper half has one.
  void pairsRuledOut(const LowerGroup& group, const Kept& upper, Uppers& uppers) const {
    int ruledOut[kColumnPairs];
    int features = 0;
    for (int w = 0; w < kPairWords; ++w)
      for (std::uint64_t pairs = upper.equalColumns[w]; pairs; pairs &= pairs - 1)
        ruledOut[features++] = pairFeature(64 * w + std::countr_zero(pairs));
    uppers.pairsOut = uppers.runsOut;
    unionOfSets(group, ruledOut, features, uppers.live, uppers.pairsOut);
  }

  // The halves of a group that repeat a digit where both rows at the cut
  // give the same (the columns `same`) or that hold the upper row at the
  // cut, and the last word's bits beyond the group: the same for every
  // upper half at one row at the cut. Also the words that hold any other
  // half.
  static void runsRuledOut(const LowerGroup& group, std::uint64_t same, int upperAtCut, Uppers& uppers) {
    std::vector<std::uint64_t>& out = uppers.runsOut;
    out.assign(group.words, ~std::uint64_t{0});
    uppers.live.clear();
    for (const RunsRange& range : group.byRuns) {
      if (range.runs & same) continue;
      for (std::uint32_t i = range.begin; i < range.end;) {
        // Up to the end of the range or of i's word, whichever comes first.
        const std::uint32_t stop = std::min(range.end, (i / 64 + 1) * 64);
        const std::uint64_t bits = stop - i == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (stop - i)) - 1) << (i % 64);
        out[i / 64] &= ~bits;
        i = stop;
      }
      const WordRange words{range.begin / 64, (range.end + 63) / 64};
      if (!uppers.live.empty() && uppers.live.back().end >= words.begin)
        uppers.live.back().end = std::max(uppers.live.back().end, words.end);
      else
        uppers.live.push_back(words);
    }
    if (const std::uint16_t feature = group.rowSet[upperAtCut]; feature != LowerGroup::kNoSet)
      unionOfSets(group, std::array{static_cast<int>(feature)}.data(), 1, uppers.live, out);
  }

  const bool drawing_;
  std::function<bool()> abandon_;
  const int n_, h_;
  const std::uint16_t full_;
  const GridCountOptions options_;
  std::uint64_t allHalf_ = 0;                     // per column, half the side
  std::vector<std::uint16_t> rows_;               // the valid rows
  std::vector<std::uint64_t> rowOnes_;            // per valid row, its 1s per column as a half counts them
  std::vector<std::array<std::uint64_t, kPairWords>> rowPairs_;  // per valid row, its pairs of equal digits (pairBit)
  std::vector<std::vector<int>> candidates_;      // per board row, the valid rows that keep its digits
  std::vector<std::array<std::uint64_t, kRowWords>> candidateSets_;  // the same as sets
  // Per pair of valid rows (before, last), numbered before * rows + last,
  // the valid rows that make no three equal digits down a column with
  // them: what may follow them in a half, one in 4 to 20 of all (sides 8
  // to 14). Listed by run(), for the walks only, when they pay.
  std::vector<std::uint32_t> followersStart_;     // where a pair's begin; then the end
  std::vector<std::uint16_t> followers_;
  std::vector<int> upperOrder_, lowerOrder_;      // board rows of each half, from the cut outwards
  std::vector<int> rowShares_;                    // per valid row, its part of a half's share
  std::vector<std::vector<std::vector<int>>> byShare_;  // per board row, its candidates by their part
  static constexpr int kSharesForLastPairs = 64;
  // The pairs for the last two rows of an upper or a lower half, when they
  // are taken together.
  EndPairs upperEnds_, lowerEnds_;
  int upperShare_ = 0, lowerShare_ = 0;           // the shares of this shard's halves
  std::size_t memoryLimit_;                       // for the lower halves
  std::atomic<std::size_t> filedBytes_{0};
  static constexpr std::size_t kHalvesPerTally = 4096;
  mutable std::atomic<bool> halted_{false};       // too large, or abandoned
  mutable std::atomic<bool> abandoned_{false};
  int threads_ = 1;                               // of options_.threads, those run() takes
  static constexpr double kHalvesPerThread = 1 << 14;
  static constexpr std::uint64_t kVisitsPerAbandonCheck = 4096;
  std::vector<Uint128> itemCounts_;             // per upper row at the cut, the grids counted
  // and, when its upper halves were matched in parts, the numbers of needed
  // 1s where each part begins, then the end
  std::vector<std::vector<std::uint32_t>> itemBounds_;
  std::vector<int> upperCuts_, lowerCuts_;        // this shard's rows at the cut
  std::vector<int> weights_;                      // per upper row at the cut, the rows it stands for
  // Per upper row at the cut and lower one, the pairs they stand for (0 if
  // others do), on the empty board when not drawing.
  std::vector<std::vector<std::uint8_t>> pairWeights_;
  std::unordered_map<std::uint64_t, LowerGroup> lower_;  // lower halves by their 1s and row at the cut
  // Their 1s numbered, and by number their rows at the cut and groups.
  KeyNumbers onesNumbers_;
  std::vector<std::vector<std::pair<int, const LowerGroup*>>> onesGroups_;
};

// When the system does not tell its memory, a small machine's is assumed.
constexpr std::size_t kUnknownMemory = std::size_t{4} << 30;

// CountGrids's default: half the machine's memory.
std::size_t defaultMemoryLimit() { return PhysicalMemory(kUnknownMemory) / 2; }

// Reduction's and CountSolutions's race, which a caller did not ask for by
// name, takes no more than 1 GiB, and on a small machine no more than an
// eighth of its memory.
std::size_t raceMemoryLimit() { return std::min(std::size_t{1} << 30, PhysicalMemory(kUnknownMemory) / 8); }

// A way to turn the board: transposed, then upside down. Rows and columns
// obey the same rules, so a turned board has as many grids.
struct Turn {
  bool transposed = false, upsideDown = false;
};

// Where a cell goes when the board is turned.
std::pair<int, int> turnedPlace(int row, int column, Turn turn, int side) {
  if (turn.transposed) std::swap(row, column);
  if (turn.upsideDown) row = side - 1 - row;
  return {row, column};
}

// The board turned; with `back`, a grid of the turned board turned back
// into a grid of the board itself.
Zerone turned(const Zerone& board, Turn turn, bool back = false) {
  Zerone out = New(board.Size);
  for (int r = 0; r < board.Size; ++r)
    for (int c = 0; c < board.Size; ++c) {
      const auto [row, column] = turnedPlace(r, c, turn, board.Size);
      if (back)
        out.Board[r][c] = board.Board[row][column];
      else
        out.Board[row][column] = board.Board[r][c];
    }
  return out;
}

// The counter enumerates every half and files the lower ones, so a board
// with digits is cut the way whose halves are fewest in all, among those
// whose lower halves fit in memory (upside down when only that fits): its
// given digits may narrow its columns far more than its rows. The empty
// board is left as it is: it looks alike every way, and its shards stay
// dealt as they were.
Turn cheapestTurn(const Zerone& board, const GridCountOptions& options) {
  bool empty = true;
  for (int r = 0; r < board.Size; ++r)
    for (int c = 0; c < board.Size; ++c) empty &= !board.Board[r][c].Defined;
  if (empty) return {};
  std::optional<Turn> best;
  double fewest = 0;
  for (const bool transposed : {false, true})
    for (const bool upsideDown : {false, true}) {
      const Turn turn{transposed, upsideDown};
      const GridCounter counter(turned(board, turn), options);
      const auto [upper, lower] = counter.halvesAtMost();
      if (counter.lowerHalvesFit(lower) && (!best || upper + lower < fewest)) {
        best = turn;
        fewest = upper + lower;
      }
    }
  return best.value_or(Turn{});
}

}  // namespace

std::string DecimalString(Uint128 count) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(count % 10)));
    count /= 10;
  } while (count != 0);
  return digits;
}

namespace {

// The count, and with `drawing` a grid drawn. A board whose lower halves
// do not fit the memory is counted in shards, one after another, as many
// as it takes (2, 4, 8 and on, up to kMostShardsToDraw); a draw then picks
// a shard by its count and draws within it, so every grid stays as likely.
constexpr int kMostShardsToDraw = 1024;

std::optional<GridDraw> countAndMaybeDraw(const Zerone& board, const std::function<bool()>& abandon, bool drawing,
                                          const GridDrawOptions& drawOptions) {
  if (board.Size < 2 || board.Size > kMaxGridCountSide || board.Size % 2 != 0) return std::nullopt;
  GridCountOptions options;
  options.threads = std::max(1, drawOptions.threads);
  options.memoryLimit = drawOptions.memoryLimit != 0 ? drawOptions.memoryLimit : raceMemoryLimit();
  for (options.shards = 1; options.shards <= kMostShardsToDraw; options.shards *= 2) {
    options.shard = 0;
    const Turn turn = cheapestTurn(board, options);
    const Zerone cut = turned(board, turn);
    std::vector<Uint128> counts;
    for (; options.shard < options.shards; ++options.shard) {
      // Drawing counters throughout: a shard's count is the draw's only if
      // counted the same way (on the empty board the symmetries fold it
      // otherwise).
      GridCounter counter(cut, options, drawing, abandon);
      const std::optional<Uint128> count = counter.run();
      if (!count && counter.abandoned()) return std::nullopt;
      if (!count) break;
      if (options.shards == 1) {
        GridDraw drawn{*count, std::nullopt};
        if (drawing && *count > 0) drawn.grid = turned(counter.draw(RandomUint128(*count)), turn, true);
        return drawn;
      }
      counts.push_back(*count);
    }
    if (options.shard < options.shards) continue;  // a shard did not fit
    GridDraw drawn{0, std::nullopt};
    for (const Uint128 count : counts) drawn.count += count;
    if (drawing && drawn.count > 0) {
      Uint128 index = RandomUint128(drawn.count);
      for (options.shard = 0; index >= counts[static_cast<std::size_t>(options.shard)]; ++options.shard)
        index -= counts[static_cast<std::size_t>(options.shard)];
      GridCounter counter(cut, options, true, abandon);
      if (!counter.run()) return std::nullopt;
      drawn.grid = turned(counter.draw(index), turn, true);
    }
    return drawn;
  }
  return std::nullopt;
}

}  // namespace

std::optional<GridDraw> CountAndDrawGrids(const Zerone& board, std::function<bool()> abandon,
                                          const GridDrawOptions& options) {
  return countAndMaybeDraw(board, abandon, true, options);
}

std::optional<GridDraw> CountGridsUnlessAbandoned(const Zerone& board, std::function<bool()> abandon,
                                                  const GridDrawOptions& options) {
  return countAndMaybeDraw(board, abandon, false, options);
}

std::pair<Uint128, Error> CountGrids(const Zerone& board, const GridCountOptions& options) {
  if (board.Size > kMaxGridCountSide)
    return {0, NewError("side " + std::to_string(board.Size) + " is above " + std::to_string(kMaxGridCountSide) +
                        ", the largest this counter takes")};
  if (options.shards < 1 || options.shard < 0 || options.shard >= options.shards)
    return {0, NewError("shard " + std::to_string(options.shard) + " of " + std::to_string(options.shards) +
                        " does not exist")};
  if (board.Size < 2 || board.Size % 2 != 0) return {0, nullptr};
  GridCountOptions settled = options;
  settled.threads = std::max(1, options.threads);
  if (settled.memoryLimit == 0) settled.memoryLimit = defaultMemoryLimit();
  const Zerone cut = turned(board, cheapestTurn(board, settled));
  GridCounter counter(cut, settled, false, settled.abandon);
  if (const std::optional<Uint128> count = counter.run()) return {*count, nullptr};
  if (counter.abandoned()) return {0, NewError("abandoned")};
  return {0, NewError("the count of the board would take more than " +
                      std::to_string(settled.memoryLimit >> 20) + " MiB; count it in more shards")};
}

}  // namespace zerone
