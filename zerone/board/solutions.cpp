/*
 * Stores many complete grids of one side as bits, in chunks of kGridsPerChunk grids. Both append
 * methods get their space from grow, which fixes the side when the list is empty; reading goes
 * through words, which finds a grid by its index. Splice relies on every chunk but the last being
 * full.
 */
#include "zerone/solutions.h"

#include <algorithm>
#include <bit>

namespace zerone {

std::size_t SolutionList::BytesPerGrid(int side) {
  // Rounds up to whole words: side 10 has 100 cells, hence 2 words or 16 bytes.
  return (static_cast<std::size_t>(side) * side + 63) / 64 * sizeof(std::uint64_t);
}

std::uint64_t* SolutionList::grow(int side) {
  if (count_ == 0) {
    side_ = side;
    wordsPerGrid_ = BytesPerGrid(side) / sizeof(std::uint64_t);
  }
  // Reserving the whole chunk at once means that later resizes within it do not move the grids
  // already stored.
  if (count_ % kGridsPerChunk == 0) chunks_.emplace_back().reserve(kGridsPerChunk * wordsPerGrid_);
  std::vector<std::uint64_t>& chunk = chunks_.back();
  chunk.resize(chunk.size() + wordsPerGrid_);
  ++count_;
  return chunk.data() + chunk.size() - wordsPerGrid_;
}

const std::uint64_t* SolutionList::words(std::size_t i) const {
  return chunks_[i / kGridsPerChunk].data() + i % kGridsPerChunk * wordsPerGrid_;
}

void SolutionList::Append(const Zerone& grid) {
  std::uint64_t* out = grow(grid.Size);
  std::fill(out, out + wordsPerGrid_, 0);
  const Cell* cell = grid.Board.data();
  for (std::size_t k = 0, cells = static_cast<std::size_t>(grid.Size) * grid.Size; k < cells; ++k)
    out[k / 64] |= static_cast<std::uint64_t>(cell[k].Value & 1) << (k % 64);
}

void SolutionList::AppendPacked(int side, const std::uint64_t* words) {
  std::uint64_t* out = grow(side);
  std::copy(words, words + wordsPerGrid_, out);
}

void SolutionList::Splice(SolutionList&& other) {
  if (other.empty()) return;
  if (empty()) {
    *this = std::move(other);
  } else {
    for (std::size_t i = 0; i < other.count_;) {
      // A whole chunk moves when both lists are at a chunk's start.
      if (count_ % kGridsPerChunk == 0 && i % kGridsPerChunk == 0 && other.count_ - i >= kGridsPerChunk) {
        // The index then skips this whole chunk, so its moved-from vector is not read again.
        chunks_.push_back(std::move(other.chunks_[i / kGridsPerChunk]));
        count_ += kGridsPerChunk;
        i += kGridsPerChunk;
      } else {
        AppendPacked(other.side_, other.words(i++));
      }
    }
  }
  other = SolutionList();
}

Zerone SolutionList::Board(std::size_t i) const {
  // The cells start unset, which is fine because the loop below writes each one.
  Zerone board{side_, Grid(side_, true)};
  const std::uint64_t* in = words(i);
  Cell* cell = board.Board.data();
  for (std::size_t k = 0, cells = static_cast<std::size_t>(side_) * side_; k < cells; ++k)
    cell[k] = {true, static_cast<std::int8_t>(in[k / 64] >> (k % 64) & 1)};
  return board;
}

std::string SolutionList::String(std::size_t i) const {
  std::string text;
  AppendString(i, text);
  return text;
}

void SolutionList::AppendString(std::size_t i, std::string& text) const {
  const std::size_t start = text.size(), cells = static_cast<std::size_t>(side_) * side_;
  text.resize(start + cells, '0');
  const std::uint64_t* in = words(i);
  char* out = text.data() + start;
  // Each turn clears the lowest set bit, so only the 1s cost a step: bit 6 of word 1 sets
  // character 70. Bits beyond the last cell must be zero, or they would index past the text.
  for (std::size_t w = 0; w * 64 < cells; ++w)
    for (std::uint64_t ones = in[w]; ones; ones &= ones - 1) out[w * 64 + std::countr_zero(ones)] = '1';
}

}  // namespace zerone
