/*
 * Lookup and insertion scan the same short run of slots from a key's home, wrapping at the table's
 * end. Slots are never freed one by one, so a lookup may stop at the first free slot. The table
 * size stays a power of two, which the index masks rely on.
 */
#include "zerone/engine/solution_count/memory.h"

#include <algorithm>
#include <bit>

namespace zerone::engine {
namespace {


bool matches(std::uint64_t high, std::uint64_t low, const CountMemory::Key& key) {
  // Bit 0 of a stored low holds the probed flag, so keys differing only there are one key.
  return high == key.high && (low | 1) == (key.low | 1);
}

}  // namespace

// A table is zeroed when it is made: easy boards, which are most, must not
// pay for the millions of slots that hard ones fill by growing.
CountMemory::CountMemory(int emptyCells, std::size_t maxBytes)
    : maxSlots_(std::max(std::bit_floor(maxBytes / sizeof(Slot)), kProbes)) {
  // With 256 empty cells the shift is 4 + 8 = 12, giving 4096 slots unless maxSlots_ is lower.
  slots_.resize(std::min(std::size_t{1} << std::clamp(4 + emptyCells / 32, 8, 16), maxSlots_));
  peakBytes_ = slots_.size() * sizeof(Slot);
}

std::optional<CountMemory::Known> CountMemory::find(const Key& key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t k = 0, at = home(key); k < kProbes; ++k, at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.high == 0) return std::nullopt;
    if (matches(slot.high, slot.low, key)) return Known{slot.count, (slot.low & 1) != 0};
  }
  return std::nullopt;
}

void CountMemory::store(const Key& key, Known known) {
  if (2 * (used_ + 1) > slots_.size() && slots_.size() < maxSlots_) grow();
  const std::size_t mask = slots_.size() - 1;
  Slot* target = nullptr;
  for (std::size_t k = 0, at = home(key); k < kProbes; ++k, at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.high == 0 || matches(slot.high, slot.low, key)) {
      used_ += slot.high == 0;
      target = &slot;
      break;
    }
    // With neither a free slot nor a match, the smallest count is overwritten, even by a smaller
    // one.
    if (!target || slot.count < target->count) target = &slot;
  }
  *target = {key.high, (key.low & ~std::uint64_t{1}) | static_cast<std::uint64_t>(known.probed), known.count};
}

void CountMemory::grow() {
  std::vector<Slot> old(2 * slots_.size());
  old.swap(slots_);
  peakBytes_ = std::max(peakBytes_, (old.size() + slots_.size()) * sizeof(Slot));
  // Homes depend on the table size, so each entry is stored anew, which recounts used_ and cannot
  // trigger another growth.
  used_ = 0;
  for (const Slot& slot : old)
    if (slot.high != 0) store({slot.high, slot.low}, {slot.count, (slot.low & 1) != 0});
}

}  // namespace zerone::engine
