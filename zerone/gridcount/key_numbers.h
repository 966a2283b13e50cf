// Numbers for 64-bit keys, kept in one array with linear probing: looked
// up for every half the grid counter walks, where std::unordered_map's
// nodes and prime modulus cost more than the walk's step around them.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zerone {

class KeyNumbers {
 public:
  // The key's number, and whether it was added with `number` just now.
  std::pair<std::uint32_t, bool> insert(std::uint64_t key, std::uint32_t number) {
    if (2 * (size_ + 1) > slots_.size()) grow();
    Slot& slot = slotOf(key);
    if (slot.number != kEmpty) return {slot.number, false};
    slot = {key, number};
    ++size_;
    return {number, true};
  }

  std::optional<std::uint32_t> find(std::uint64_t key) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t i = home(key);; i = (i + 1) & mask()) {
      const Slot& slot = slots_[i];
      if (slot.number == kEmpty) return std::nullopt;
      if (slot.key == key) return slot.number;
    }
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t number = kEmpty;
  };

  std::size_t mask() const { return slots_.size() - 1; }
  // Fibonacci hashing: the top bits of the product, so keys that differ
  // only in high bits (a column's count of 1s) still spread.
  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - bits_));
  }
  Slot& slotOf(std::uint64_t key) {
    std::size_t i = home(key);
    while (slots_[i].number != kEmpty && slots_[i].key != key) i = (i + 1) & mask();
    return slots_[i];
  }
  void grow() {
    std::vector<Slot> old(std::max<std::size_t>(16, 2 * slots_.size()));
    old.swap(slots_);
    bits_ = std::countr_zero(slots_.size());
    for (const Slot& slot : old)
      if (slot.number != kEmpty) slotOf(slot.key) = slot;
  }

  std::vector<Slot> slots_;
  int bits_ = 0;
  std::size_t size_ = 0;
};

}  // namespace zerone
