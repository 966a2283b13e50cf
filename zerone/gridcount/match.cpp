// Matching: the lower halves that complete the upper halves at one row at
// the cut into grids, counted, or the one numbered so, found for a sample.
// The hot loops of the count, kept together.
#include <algorithm>
#include <array>
#include <bit>

#include "zerone/gridcount/bit_union.h"
#include "zerone/gridcount/grid_counter.h"

namespace zerone::gridcount {

// Walks byNeeds one run of equal needs at a time and calls meet for the lower groups filed under
// those needs, with first and last bounding the run. Equal needs must therefore lie side by side
// for a group to be met once. stopping() is checked between runs, so after a stop the caller holds
// only a partial count.
template <typename Meet>
void GridCounter::forEachMeeting(const Uppers& uppers, std::size_t item, Meet meet) const {
  const auto& byNeeds = uppers.byNeeds;
  for (auto first = byNeeds.begin(); first != byNeeds.end() && !stopping();) {
    const auto last = std::find_if(first, byNeeds.end(), [&](const Key& key) { return key.needs != first->needs; });
    for (const auto& [cut, group] : onesGroups_[first->needs]) {
      // Without pairWeights_ a pair of rows at the cut counts once. With them, a weight of 0 drops
      // the pair, because its images are counted under the least one.
      const int weight = pairWeights_.empty() ? 1 : pairWeights_[item][cut];
      if (weight != 0) meet(first, last, cut, *group, weight);
    }
    first = last;
  }
}

template <typename Each>
void GridCounter::forEachUpperLeft(Uppers& uppers, KeyIt first, KeyIt last, int cut, const LowerGroup& group,
                                   Each each) const {
  // Many upper halves repeat a digit where this row at the cut gives it
  // too, so what rules out lower halves is gathered only for those that do
  // not: the row at the cut's once, their equal columns' once for each run
  // of halves alike.
  const std::uint32_t atCut = rows_[uppers.halves[first->place].order[0]];  // the same for all
  const std::uint64_t same = ~(atCut ^ rows_[cut]) & full_;
  bool runsGathered = false;
  const Kept* pairsGathered = nullptr;
  for (auto key = first; key != last; ++key) {
    const Kept& upper = uppers.halves[key->place];
    if (same & upper.runs) continue;
    if (!group.sets.empty()) {
      if (!runsGathered) runsRuledOut(group, same, upper.order[0], uppers);
      // Must follow runsRuledOut, since pairsRuledOut starts from a copy of runsOut. Neighbouring
      // halves with the same equal columns share one pairsOut.
      if (!pairsGathered || !sameEqualColumns(upper, *pairsGathered)) pairsRuledOut(group, upper, uppers);
      runsGathered = true;
      pairsGathered = &upper;
    }
    each(upper);
  }
}

Uint128 GridCounter::countMatches(Uppers& uppers, std::size_t item) const {
  Uint128 count = 0;
  forEachMeeting(uppers, item, [&](KeyIt first, KeyIt last, int cut, const LowerGroup& group, int weight) {
    const auto weighted = static_cast<Uint128>(weight);
    // With one word to a set the union fits in a local variable, so this path needs none of the
    // scratch vectors in uppers.
    if (group.words == 1 && paths_.oneWordInRegisters) {
      count += static_cast<Uint128>(matchingInOneWord(uppers, first, last, cut, group)) * weighted;
      return;
    }
    forEachUpperLeft(uppers, first, last, cut, group, [&](const Kept& upper) {
      count += static_cast<Uint128>(matching(upper, cut, group, uppers, ~std::uint64_t{0}).count) * weighted;
    });
  });
  return count;
}

// Returns the unweighted number of matches, which sample subtracts from its index before trying
// the next part. The pair found points into uppers.halves, so uppers must not be refilled while it
// is in use.
std::uint64_t GridCounter::matchesToSample(Uppers& uppers, std::size_t item, std::uint64_t wanted,
                                         std::optional<Pair>& pair) const {
  std::uint64_t count = 0;
  forEachMeeting(uppers, item, [&](KeyIt first, KeyIt last, int cut, const LowerGroup& group, int) {
    forEachUpperLeft(uppers, first, last, cut, group, [&](const Kept& upper) {
      // With wanted 7 and halves matching 5 and then 4, the first call asks for nth 7 and the
      // second for nth 2, which sets pair. After that count exceeds wanted, so ahead stays false
      // and pair is not overwritten.
      const bool ahead = wanted >= count;
      const Matching found = matching(upper, cut, group, uppers, ahead ? wanted - count : ~std::uint64_t{0});
      if (ahead && wanted - count < found.count) pair = Pair{&upper, &group, found.nth};
      count += found.count;
    });
  });
  return count;
}
// Each bit stands for one lower half of the group. Bits are cleared in three stages, by what the
// whole run shares, by equal columns and by the single upper half's rows, so the outer stages are
// not redone for each half.
std::uint64_t GridCounter::matchingInOneWord(const Uppers& uppers, KeyIt first, KeyIt last, int cut,
                                              const LowerGroup& group) const {
  const Kept& front = uppers.halves[first->place];
  const std::uint64_t same = ~(rows_[front.order[0]] ^ rows_[cut]) & full_;
  const auto setOf = [&](int feature) { return group.sets[static_cast<std::size_t>(feature)]; };
  std::uint64_t runsLeft = 0;  // the halves that repeat no digit both rows at the cut give
  // A range from 3 to 7 gives (1 << 4) - 1 = 15, shifted by 3 to bits 3 to 6. A range of 64 halves
  // is a case apart because shifting a 64-bit value by 64 is undefined.
  for (const RunsRange& range : group.byRuns)
    if ((range.runs & same) == 0)
      runsLeft |= (range.end - range.begin == 64 ? ~std::uint64_t{0}
                                                  : (std::uint64_t{1} << (range.end - range.begin)) - 1)
                  << range.begin;
  // The whole run has this upper row at the cut, so lower halves holding it go once here and the
  // row loop below starts at k = 1.
  if (const std::uint16_t feature = group.rowSet[front.order[0]]; feature != LowerGroup::kNoSet)
    runsLeft &= ~setOf(feature);
  std::uint64_t count = 0, pairsLeft = 0;
  const Kept* pairsGathered = nullptr;
  for (auto key = first; key != last && runsLeft != 0; ++key) {
    const Kept& upper = uppers.halves[key->place];
    if (same & upper.runs) continue;
    if (!pairsGathered || !sameEqualColumns(upper, *pairsGathered)) {
      // Starts afresh from runsLeft, or the equal columns of an earlier half would go on ruling
      // lower halves out.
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

// Counts the lower halves that fit upper and finds the nth of them, from 0; an nth of all ones
// asks for the count alone. If the group has sets, pairsOut and live must already be filled for
// this upper half, this group and this cut.
GridCounter::Matching GridCounter::matching(const Kept& upper, int cut, const LowerGroup& group, Uppers& uppers,
                                             std::uint64_t nth) const {
  // Columns where both sides give the same digit at the cut: neither
  // side may repeat it.
  const std::uint64_t same = ~(rows_[upper.order[0]] ^ rows_[cut]) & full_;
  Matching found{0, 0};
  if (same & upper.runs) return found;
  if (group.sets.empty()) {
    // A bitset of the upper half's rows, so that a row used by both halves shows up with one shift
    // per lower row.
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
  // Works on a copy, since the next upper half may reuse pairsOut.
  room = uppers.pairsOut;
  unionOfSets(group, ruledOut, features, uppers.live, room);
  for (std::size_t w = 0; w < group.words; ++w) {
    const std::uint64_t free = ~room[w];
    const auto here = static_cast<std::uint64_t>(std::popcount(free));
    if (nth >= found.count && nth < found.count + here) {
      std::uint64_t rest = free;
      // Drops the lowest free bit once per match to skip: with free 10110 in binary and 2 to skip,
      // 10000 is left and the half is bit 4 of this word.
      for (std::uint64_t skip = nth - found.count; skip > 0; --skip) rest &= rest - 1;
      found.nth = 64 * w + static_cast<std::size_t>(std::countr_zero(rest));
    }
    found.count += here;
  }
  return found;
}

// Words outside ranges are left as they are, which loses nothing here: runsRuledOut has already
// set them to all ones.
void GridCounter::unionOfSets(const LowerGroup& group, const int* ruledOut, int features,
                              const std::vector<WordRange>& ranges, std::vector<std::uint64_t>& out) {
  for (int f = 0; f < features; ++f) {
    const std::uint64_t* set = &group.sets[static_cast<std::size_t>(ruledOut[f]) * group.words];
    for (const WordRange range : ranges)
      for (std::size_t w = range.begin; w < range.end; ++w) out[w] |= set[w];
  }
}

// Two columns equal in both halves would be equal in the whole grid, so each equal pair of the
// upper half rules out the lower halves that share it.
void GridCounter::pairsRuledOut(const LowerGroup& group, const Kept& upper, Uppers& uppers) const {
  int ruledOut[kColumnPairs];
  int features = 0;
  for (int w = 0; w < kPairWords; ++w)
    for (std::uint64_t pairs = upper.equalColumns[w]; pairs; pairs &= pairs - 1)
      ruledOut[features++] = pairFeature(64 * w + std::countr_zero(pairs));
  uppers.pairsOut = uppers.runsOut;
  unionOfSets(group, ruledOut, features, uppers.live, uppers.pairsOut);
}

void GridCounter::runsRuledOut(const LowerGroup& group, std::uint64_t same, int upperAtCut, Uppers& uppers) {
  std::vector<std::uint64_t>& out = uppers.runsOut;
  // Starts with everything ruled out and then opens the allowed ranges, so spare bits past the
  // last half never count as free.
  out.assign(group.words, ~std::uint64_t{0});
  uppers.live.clear();
  for (const RunsRange& range : group.byRuns) {
    if (range.runs & same) continue;
    for (std::uint32_t i = range.begin; i < range.end;) {
      // Up to the end of the range or of i's word, whichever comes first.
      const std::uint32_t stop = std::min(range.end, (i / 64 + 1) * 64);
      // A range from 60 to 70 clears bits 60 to 63 of word 0, then bits 0 to 5 of word 1, and its
      // live words run from 0 up to 2.
      const std::uint64_t bits = stop - i == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (stop - i)) - 1) << (i % 64);
      out[i / 64] &= ~bits;
      i = stop;
    }
    const WordRange words{range.begin / 64, (range.end + 63) / 64};
    // Neighbouring ranges can share a word, so touching ones are merged to list it once. Only the
    // last entry is looked at, which relies on byRuns rising by begin.
    if (!uppers.live.empty() && uppers.live.back().end >= words.begin)
      uppers.live.back().end = std::max(uppers.live.back().end, words.end);
    else
      uppers.live.push_back(words);
  }
  if (const std::uint16_t feature = group.rowSet[upperAtCut]; feature != LowerGroup::kNoSet)
    unionOfSets(group, std::array{static_cast<int>(feature)}.data(), 1, uppers.live, out);
}

}  // namespace zerone::gridcount
