#include "zerone/engine/board_lines.h"

#include "zerone/board/line_bits.h"

namespace zerone::engine {

BoardLines::BoardLines(int size) : n_(size), full_(FullMask(size)) {
  for (auto& counts : emptyCount_) counts.fill(static_cast<std::uint8_t>(n_));
  if (n_ <= kFewEmpty) fewEmptyLines_[0] = fewEmptyLines_[1] = full_;
  // Every line, empty or not: an empty line of odd length has no completion.
  markAllDirty();
}

void BoardLines::ruleOutCopies(Direction direction, int index, LineVerdict& verdict) const {
  verdict.takenCount = copyableLines(direction, index, verdict.taken);
  if (verdict.takenCount == 0) return;
  std::uint64_t models[kMaxCopyableLines];
  for (int t = 0; t < verdict.takenCount; ++t) models[t] = line(direction, verdict.taken[t]).ones;
  const LineBits& bits = line(direction, index);
  verdict.options = distinctLineOptions(bits.zeros, bits.ones, n_, models, verdict.takenCount);
}

// Complete lines that the line could still be completed into, once each:
// those that agree with its digits and keep the line rules themselves (a
// line that breaks them is a conflict of its own, and no completion copies it).
int BoardLines::copyableLines(Direction direction, int index, int* taken) const {
  const LineBits& bits = line(direction, index);
  const std::uint64_t defined = bits.defined(), empty = full_ & ~defined;
  // A copy is balanced when it holds in the line's empty cells (at most
  // kFewEmpty) the 1s the line still needs.
  const auto onesIn = [](std::uint64_t cells) { return (cells != 0) + ((cells & (cells - 1)) != 0); };
  static_assert(kFewEmpty == 2, "onesIn counts at most two cells");
  int count = 0, onesWanted = -1;
  for (std::uint64_t others = completeLines_[IndexOf(direction)]; others; others &= others - 1) {
    const int other = std::countr_zero(others);
    const std::uint64_t model = line(direction, other).ones;
    if (((model ^ bits.ones) & defined) != 0) continue;
    if (onesWanted < 0) onesWanted = n_ / 2 - std::popcount(bits.ones);
    if (onesIn(model & empty) != onesWanted) continue;
    if (RunsOfThree(model) | RunsOfThree(full_ & ~model)) continue;
    bool seen = false;
    for (int t = 0; t < count; ++t) seen |= line(direction, taken[t]).ones == model;
    if (!seen) taken[count++] = other;
  }
  return count;
}

int BoardLines::completed(Direction direction, int index) {
  const int d = IndexOf(direction);
  const std::uint64_t ones = line(direction, index).ones;
  for (std::uint64_t others = completeLines_[d] & ~(std::uint64_t{1} << index); others; others &= others - 1)
    if (const int other = std::countr_zero(others); line(direction, other).ones == ones) return other;
  for (std::uint64_t few = fewEmptyLines_[d]; few; few &= few - 1) {
    const int other = std::countr_zero(few);
    const LineBits& bits = line(direction, other);
    if (((ones ^ bits.ones) & bits.defined()) == 0) dirty_[d] |= std::uint64_t{1} << other;
  }
  return -1;
}

}  // namespace zerone::engine
