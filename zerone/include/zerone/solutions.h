// A list of complete grids of one side, held one bit per cell: the empty 8x8
// board's 4,111,116 solutions take 32 MiB, where as boards they would take
// over half a gigabyte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zerone/zerone.h"

namespace zerone {

class SolutionList {
 public:
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int Side() const { return side_; }

  // The i-th grid as a new board, and as its string form.
  Zerone Board(std::size_t i) const;
  std::string String(std::size_t i) const;
  // Appends the string form of the i-th grid to text: for printing millions.
  void AppendString(std::size_t i, std::string& text) const;
  // The digit of the i-th grid in cell k, counted in reading order.
  int Digit(std::size_t i, int k) const { return static_cast<int>(words(i)[k / 64] >> (k % 64) & 1); }

  // Adds a complete grid, read from its cells' values.
  void Append(const Zerone& grid);
  // Adds a grid packed one bit per cell in reading order (bit k of word
  // k / 64), the side's number of words.
  void AppendPacked(int side, const std::uint64_t* words);
  // Moves every grid of other to the end of this list.
  void Splice(SolutionList&& other);

  // Bytes that one packed grid of the side takes.
  static std::size_t BytesPerGrid(int side);

 private:
  const std::uint64_t* words(std::size_t i) const;
  std::uint64_t* grow(int side);

  static constexpr std::size_t kGridsPerChunk = 1024;
  int side_ = 0;
  std::size_t wordsPerGrid_ = 0;
  std::size_t count_ = 0;
  // Full chunks but the last, so that grid i is at chunk i / kGridsPerChunk.
  std::vector<std::vector<std::uint64_t>> chunks_;
};

}  // namespace zerone
