// The empty board's symmetries: swapping 0s and 1s and mirroring map grids
// to grids, and turning a grid upside down swaps its halves, so that only
// the least of each set of images is counted, for all of them.
#include <algorithm>
#include <iterator>

#include "zerone/gridcount/grid_counter.h"

namespace zerone::gridcount {

// A row under transform t: bit 0 swaps the digits, bit 1 mirrors.
std::uint32_t GridCounter::transformed(std::uint32_t row, int t) const {
  if (t & 2) {
    std::uint32_t mirrored = 0;
    for (int c = 0; c < n_; ++c) mirrored |= (row >> c & 1) << (n_ - 1 - c);
    row = mirrored;
  }
  return t & 1 ? full_ & ~row : row;
}

int GridCounter::pairImagesIfLeast(std::uint32_t a, std::uint32_t b, bool lowerFirst) const {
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

int GridCounter::imagesIfLeast(std::uint32_t row) const {
  std::uint32_t images[] = {row, transformed(row, 1), transformed(row, 2), transformed(row, 3)};
  std::sort(std::begin(images), std::end(images));
  if (images[0] != row) return 0;
  return static_cast<int>(std::unique(std::begin(images), std::end(images)) - std::begin(images));
}

}  // namespace zerone::gridcount
