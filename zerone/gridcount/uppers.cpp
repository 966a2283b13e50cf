// The upper halves at one row at the cut, kept for matching in the order
// they are matched, and matched in parts when they pass their room.
#include <algorithm>
#include <vector>

#include "zerone/gridcount/half_walk.h"

namespace zerone::gridcount {

std::size_t GridCounter::upperRoom() const {
  if (paths_.upperRoom != 0) return paths_.upperRoom;
  // Each is kept twice over, half and key, while sorted; vectors grow to twice their need.
  constexpr std::size_t bytes = 2 * (2 * sizeof(Kept) + 2 * sizeof(Key));
  // The room is a number of halves for one thread: the uppers' share of the limit is split evenly
  // among the threads, and rounding down to 0 is raised to 1.
  return std::max<std::size_t>(
      1, memoryLimit_ / kUppersShareOfMemory / static_cast<std::size_t>(threads_) / bytes);
}

// The first pass either holds every half or, past the room, only tallies them per needs number;
// the tallies then set the bounds, and each part is enumerated again and matched alone.
Uint128 GridCounter::matchInParts(std::size_t item, std::size_t room, Uppers& uppers) {
  if (uppersAt(upperCuts_[item], {}, room, uppers) <= room) return countMatches(uppers, item);
  std::vector<std::uint32_t>& bounds = itemBounds_[item];
  bounds = {0};
  std::size_t inPart = 0;
  for (std::uint32_t needs = 0; needs < uppers.perNeeds.size(); ++needs) {
    // A part closes before the group that would overfill it, and a group is never split. With room
    // 10 and tallies 4, 5, 3, 12, 1 the bounds are 0, 2, 3, 4 and the end: the 12 stand alone,
    // over the room, hence kAllUppers below.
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
    count += countMatches(uppers, item);
  }
  return count;
}

std::vector<GridCounter::Part> GridCounter::partsOf(std::size_t item) const {
  const std::vector<std::uint32_t>& bounds = itemBounds_[item];
  // No bounds were written for an item that fit its room, so it is one whole part.
  if (bounds.empty()) return {Part{}};
  std::vector<Part> parts;
  for (std::size_t k = 0; k + 1 < bounds.size(); ++k) parts.push_back({bounds[k], bounds[k + 1]});
  return parts;
}

std::size_t GridCounter::uppersAt(int cut, Part part, std::size_t room, Uppers& uppers) const {
  uppers.unsorted.clear();
  uppers.byNeeds.clear();
  std::size_t halves = 0;
  enumerate(
      upperOrder_, cut, upperShare_,
      [&](std::uint64_t ones) -> std::optional<std::uint32_t> {
        // A half whose remainder has no number, or one outside the part, is dropped before it is
        // stored or counted.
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
        // Reached once, at the first half past the room: the halves already stored are tallied,
        // then this and later ones are only counted.
        if (halves == room + 1) {
          uppers.perNeeds.assign(onesGroups_.size(), 0);
          for (const Key& key : uppers.byNeeds) ++uppers.perNeeds[key.needs];
        }
        ++uppers.perNeeds[needs];
      });
  // Past the room only perNeeds and the returned total are complete; the stored halves are neither
  // all there nor sorted.
  if (halves > room) return halves;
  sortByNeeds(uppers);
  uppers.halves.clear();
  for (Key& key : uppers.byNeeds) {
    uppers.halves.push_back(uppers.unsorted[key.place]);
    // The place now points into the sorted halves, no longer into unsorted.
    key.place = static_cast<std::uint32_t>(uppers.halves.size() - 1);
  }
  return halves;
}

void GridCounter::sortByNeeds(Uppers& uppers) const {
  auto& keys = uppers.byNeeds;
  const std::size_t numbers = onesGroups_.size();
  // With few keys, filling starts would outweigh a plain sort.
  if (numbers > 4 * keys.size()) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  auto& starts = uppers.starts;
  starts.assign(numbers + 1, 0);
  for (const Key& key : keys) ++starts[key.needs + 1];
  // Needs 2, 0, 2 among 3 numbers give starts 0, 1, 1, 3: needs 0 goes to place 0, needs 2 to
  // places 1 and 2.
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

}  // namespace zerone::gridcount
