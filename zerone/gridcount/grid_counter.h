// The grid counter's state: what a count of one board (or one shard of it)
// knows, from its tables to the lower halves filed and the counts per row
// at the cut. One class holds it; each file adds the functions of one step
// of the count: the tables (tables.cpp), shards (shards.cpp), symmetry
// (symmetry.cpp), the walk through halves (half_walk.h), filing the lower
// halves (file.cpp), keeping the upper ones (uppers.cpp), matching them
// (match.cpp), the count's course (run.cpp) and sampling a grid (sample.cpp).
//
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
// Internal to the library.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zerone/grid_count.h"
#include "zerone/gridcount/bit_union.h"
#include "zerone/gridcount/halves.h"
#include "zerone/gridcount/key_numbers.h"
#include "zerone/zerone.h"

namespace zerone::gridcount {

class GridCounter {
 public:
  // With `sampling`, the lower halves keep their rows so that sample() can
  // rebuild a grid; `abandon`, when given, is asked now and then whether to
  // give up.
  GridCounter(const Zerone& board, const GridCountOptions& options, bool sampling = false,
              std::function<bool()> abandon = {}, MatchPaths paths = {});

  // The count; none when the lower halves would pass the memory limit or
  // the count was abandoned.
  std::optional<Uint128> run();

  bool abandoned() const { return abandoned_; }

  // At most how many halves the board has above the cut and below it
  // (for the whole board, not a shard).
  std::pair<double, double> halvesAtMost() const { return {halvesAtMost(upperOrder_), halvesAtMost(lowerOrder_)}; }

  // Whether this shard's lower halves fit the memory limit, by that bound
  // for the whole board's.
  bool lowerHalvesFit(double lower) const;

  // The fewest shards, a power of two, in which that bound fits.
  std::int64_t shardsToFit(double lower) const;

  // The grid numbered `index` (below the count) in the order run() counted
  // them: its row at the cut, then its pair of halves in the walk of the
  // matching, then which image of the least row at the cut it takes. Only
  // for a counter that is sampling.
  Zerone sample(Uint128 index);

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
  // A grid as the pair of halves it is made of.
  struct Pair {
    const Kept* upper;
    const LowerGroup* group;
    std::size_t lower;  // its place in the group
  };
  struct Matching {
    std::uint64_t count;  // the lower halves that match
    std::size_t nth;      // the one asked for, by its place in the group, if there are that many
  };
  using KeyIt = std::vector<Key>::const_iterator;

  // One walk through halves (walk.h): the rows chosen so far, which are
  // used, the columns' 1s and the share they make up, by depth.
  struct Walk {
    const std::vector<int>& order;  // board rows from the cut outwards
    const EndPairs& ends;           // the last two rows' pairs, if taken together
    int share;                      // the share wanted of the whole half
    int h;                          // the half's rows
    int chosen[kMaxHalf + 1] = {};
    std::uint64_t used[kRowWords] = {};
    std::uint64_t ones[kMaxHalf + 1] = {};
    int parts[kMaxHalf + 1] = {};
    std::uint64_t visited = 0;
  };

  // The tables (tables.cpp): the valid rows, the board rows' candidates
  // (the board is empty when none gives a digit), the halves' orders.
  void listValidRows();
  bool readCandidates(const Zerone& board);
  void orderHalves();
  // The rows at the cut that this shard counts, weighted by the rows or
  // pairs of rows they stand for on the empty board.
  void chooseCuts(bool empty);
  // Listing takes rows^3 steps and saves a walk about as many a half, so
  // only a board with more `halves` (at most, both sides) than rows^2 has
  // them listed (at side 14 the list takes a tenth of a second).
  void listFollowers(double halves);
  double halvesAtMost(const std::vector<int>& order) const;

  // Shards (shards.cpp): each valid row's part of a half's share, and the
  // shares of this shard's halves; the pairs for the last two rows.
  void dealShares();
  EndPairs endPairs(const std::vector<int>& order) const;

  // Symmetry (symmetry.cpp). A row under transform t: bit 0 swaps the
  // digits, bit 1 mirrors.
  std::uint32_t transformed(std::uint32_t row, int t) const;
  // How many pairs of rows at the cut (upper, lower) a pair becomes by
  // swapping digits, mirroring and swapping the halves, when it is the
  // least of them, by its upper row first or, with `lowerFirst`, its lower
  // one; 0 otherwise.
  int pairImagesIfLeast(std::uint32_t a, std::uint32_t b, bool lowerFirst) const;
  // How many rows a row becomes by swapping digits and mirroring, when it
  // is the least of them; 0 otherwise.
  int imagesIfLeast(std::uint32_t row) const;

  // The walk (walk.h): every half whose rows, from the cut outwards in
  // `order`, are distinct candidates with no three equal digits down a
  // column, with the given row at the cut and in the given share, and
  // whose columns' 1s it `keep`s: `keep` gives the tag that `visit` takes
  // along with the half, or none for a half left out. The last row is
  // taken from the candidates that complete the share, so a shard walks
  // little more than its own halves.
  template <typename Keep, typename Visit>
  void enumerate(const std::vector<int>& order, int atCut, int share, Keep keep, Visit visit) const;
  template <typename Keep, typename Visit>
  void descend(Walk& walk, int depth, Keep& keep, Visit& visit) const;
  template <typename Keep, typename Visit>
  void takeRow(Walk& walk, int depth, int row, Keep& keep, Visit& visit) const;
  template <typename Keep, typename Visit>
  void takeLastPair(Walk& walk, int depth, int wanted, Keep& keep, Visit& visit) const;
  template <typename Keep, typename Visit>
  void takeFollowers(Walk& walk, int depth, int wanted, Keep& keep, Visit& visit) const;
  template <typename Keep, typename Visit>
  void takeCandidates(Walk& walk, int depth, int atCut, int wanted, Keep& keep, Visit& visit) const;
  template <typename Keep, typename Visit>
  void offer(Walk& walk, std::uint64_t ones, Keep& keep, Visit& visit) const;
  Half makeHalf(const int* chosen, std::uint64_t ones) const;

  // Filing (file.cpp). Threads take the lower halves by their row at the
  // cut, whose keys no other thread files.
  void fileLowerHalves();
  static std::uint64_t keyOf(std::uint64_t ones, int atCut) { return ones << 10 | static_cast<std::uint64_t>(atCut); }
  // Features of a group's halves, numbered: pairs of equal columns, then
  // the rows that some half of the group holds, in the order first met.
  // (Numbered for this side: unused numbers would spread the sets.)
  static int pairFeature(int pair) { return pair; }
  int rowFeatures() const { return PairBit(n_ - 2, n_ - 1) + 1; }
  // Makes a large group's sets; returns the bytes they take beyond the
  // halves they replace (modulo 2^64 when they take less).
  std::size_t makeSets(LowerGroup& group) const;

  // The upper halves (uppers.cpp).
  std::size_t upperRoom() const;
  // The grids of the item-th upper row at the cut, its upper halves
  // matched all at once if they fit `room`, else in as few parts as keep
  // within it (but for needed 1s whose halves alone pass it); sample() takes
  // the same parts.
  Uint128 matchInParts(std::size_t item, std::size_t room, Uppers& uppers);
  // The parts of the item-th upper row at the cut, as matchInParts() took them.
  std::vector<Part> partsOf(std::size_t item) const;
  // The upper halves at a row at the cut in a part, but not those whose
  // columns need 1s that no lower half has. Returns how many the part
  // holds; past `room`, they are not kept but counted, by their needed 1s,
  // in `uppers.perNeeds`.
  std::size_t uppersAt(int cut, Part part, std::size_t room, Uppers& uppers) const;
  // Sorts the keys: by the 1s they need through a count of each, where
  // those are few beside the keys (a full sort of all the keys took a fifth
  // of the empty board's time), then each run of one by the rest.
  void sortByNeeds(Uppers& uppers) const;

  // Matching (match.cpp). The grids that the upper halves at the item-th
  // row at the cut complete (each pair of rows at the cut weighted by the
  // pairs it stands for, when the halves' swap counts). Those that need
  // the same 1s are matched together, so that each group of lower halves
  // they meet is read for all of them at once.
  Uint128 countMatches(Uppers& uppers, std::size_t item) const;
  // The same walk for a sample, every pair once: the pairs it holds, and in
  // `pair` the one numbered `wanted` in its order, if there are that many.
  std::uint64_t matchesToSample(Uppers& uppers, std::size_t item, std::uint64_t wanted, std::optional<Pair>& pair) const;
  // Calls meet(first, last, cut, group, weight) for the upper halves
  // [first, last) that need the same 1s and each group of lower halves
  // that has them, at a row at the cut that counts (weight above 0).
  template <typename Meet>
  void forEachMeeting(const Uppers& uppers, std::size_t item, Meet meet) const;
  // Calls each(upper) for the upper halves [first, last) that the group's
  // row at the cut leaves, with what rules out its lower halves gathered
  // in `uppers` first, for a group kept as sets.
  template <typename Each>
  void forEachUpperLeft(Uppers& uppers, KeyIt first, KeyIt last, int cut, const LowerGroup& group, Each each) const;
  // What matching() counts, for the upper halves [first, last) and a group
  // kept as sets of one word: the same rules, held in registers. Most groups
  // of a board with digits are that small, and the vectors and ranges of the
  // general walk would cost them more than their words.
  std::uint64_t matchingInOneWord(const Uppers& uppers, KeyIt first, KeyIt last, int cut,
                                  const LowerGroup& group) const;
  // The lower halves of a group (at row `cut`) that complete an upper half
  // into grids, and the place of the nth of them. For a group kept as sets,
  // `uppers.pairsOut` holds those its row at the cut and equal columns rule
  // out.
  Matching matching(const Kept& upper, int cut, const LowerGroup& group, Uppers& uppers, std::uint64_t nth) const;
  // The union of the sets of the features over the words of `ranges`,
  // added to `out`.
  static void unionOfSets(const LowerGroup& group, const int* ruledOut, int features,
                          const std::vector<WordRange>& ranges, std::vector<std::uint64_t>& out);
  // To those the row at the cut rules out, the halves of a group that have
  // a pair of columns equal where the upper half has one.
  void pairsRuledOut(const LowerGroup& group, const Kept& upper, Uppers& uppers) const;
  // The halves of a group that repeat a digit where both rows at the cut
  // give the same (the columns `same`) or that hold the upper row at the
  // cut, and the last word's bits beyond the group: the same for every
  // upper half at one row at the cut. Also the words that hold any other
  // half.
  static void runsRuledOut(const LowerGroup& group, std::uint64_t same, int upperAtCut, Uppers& uppers);

  // Whether the matching stops here: the count halted, or `abandon` says
  // so (asked for each group of halves met, a few milliseconds apart at
  // the most, so that Ctrl-C in Python stops a count within moments).
  bool stopping() const {
    if (halted_.load(std::memory_order_relaxed)) return true;
    if (abandon_ && abandon_()) {
      abandoned_ = true;
      halted_ = true;
      return true;
    }
    return false;
  }

  const bool sampling_;
  const MatchPaths paths_;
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
  // others do), on the empty board when not sampling.
  std::vector<std::vector<std::uint8_t>> pairWeights_;
  std::unordered_map<std::uint64_t, LowerGroup> lower_;  // lower halves by their 1s and row at the cut
  // Their 1s numbered, and by number their rows at the cut and groups.
  KeyNumbers onesNumbers_;
  std::vector<std::vector<std::pair<int, const LowerGroup*>>> onesGroups_;
};

}  // namespace zerone::gridcount
