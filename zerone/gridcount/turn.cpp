/*
 * Turns boards by transposing and flipping them, and picks the turn that promises the grid counter
 * the least work. The choice builds a counter for each of the four turns and compares their bounds
 * on the halves, without running a count. The default memory limits are also worked out here, as
 * shares of the machine's memory.
 */
#include "zerone/gridcount/turn.h"

#include <optional>
#include <utility>

#include "zerone/base/physical_memory.h"
#include "zerone/gridcount/grid_counter.h"

namespace zerone::gridcount {
namespace {

// When the system does not tell its memory, a small machine's is assumed.
constexpr std::size_t kUnknownMemory = std::size_t{4} << 30;

// Where a cell goes when the board is turned.
std::pair<int, int> turnedPlace(int row, int column, Turn turn, int side) {
  // The swap comes first: at side 10 with both set, (2, 3) becomes (3, 2) and then (6, 2).
  if (turn.transposed) std::swap(row, column);
  if (turn.upsideDown) row = side - 1 - row;
  return {row, column};
}

}  // namespace

Zerone Turned(const Zerone& board, Turn turn, bool back) {
  Zerone out = New(board.Size);
  for (int r = 0; r < board.Size; ++r)
    for (int c = 0; c < board.Size; ++c) {
      const auto [row, column] = turnedPlace(r, c, turn, board.Size);
      // Reads through the same map instead of inverting it, so the same turn with back set
      // restores the board.
      if (back)
        out.Board[r][c] = board.Board[row][column];
      else
        out.Board[row][column] = board.Board[r][c];
    }
  return out;
}

Turn CheapestTurn(const Zerone& board, const GridCountOptions& options) {
  bool empty = true;
  for (int r = 0; r < board.Size; ++r)
    for (int c = 0; c < board.Size; ++c) empty &= !board.Board[r][c].Defined;
  // An empty board looks the same under every turn.
  if (empty) return {};
  std::optional<Turn> best;
  double fewest = 0;
  for (const bool transposed : {false, true})
    for (const bool upsideDown : {false, true}) {
      const Turn turn{transposed, upsideDown};
      const GridCounter counter(Turned(board, turn), options);
      const auto [upper, lower] = counter.halvesAtMost();
      // The strict comparison keeps the earlier turn on a tie, so the board stays unturned unless
      // another turn is strictly cheaper or the unturned one does not fit.
      if (counter.lowerHalvesFit(lower) && (!best || upper + lower < fewest)) {
        best = turn;
        fewest = upper + lower;
      }
    }
  return best.value_or(Turn{});
}


std::size_t DefaultMemoryLimit() { return PhysicalMemory(kUnknownMemory) / 2; }

// The cap of 1 GiB takes over from 8 GiB of memory upwards.
std::size_t RaceMemoryLimit() { return std::min(std::size_t{1} << 30, PhysicalMemory(kUnknownMemory) / 8); }


}  // namespace zerone::gridcount
