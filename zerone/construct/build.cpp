// Random puzzle construction: random digits are placed while the board stays
// consistent, then the board is reduced to a puzzle with a unique solution.
#include <algorithm>
#include <tuple>

#include "zerone/build.h"

#include "zerone/construct/fill.h"
#include "zerone/log.h"
#include "zerone/base/random.h"
#include "zerone/settings.h"
#include "zerone/zerone.h"

namespace zerone {
namespace {

constexpr int kLowestMinRatio = 40;
// Far beyond what construction can finish, yet small enough that the board
// and its cell count (side × side) stay well within memory and an int.
constexpr int kLargestSize = 4096;
constexpr int kHighestMaxRatio = 99;

}  // namespace

std::pair<std::optional<Zerone>, Error> newRandomZerone(const std::string& label, const buildZeroneOptions& options) {
  const char* tag = label.c_str();
  const int size = options.size;
  std::optional<Zerone> filled = FillRandomBoard(size, options.minRatio, tag);
  if (!filled) return {std::nullopt, NewError("could not fill up board")};
  Zerone& board = *filled;
  const int l = size * size;
  int j = 0;  // empty cells left by the fill phase
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column) j += !board.Board[row][column].Defined;

  std::optional<Zerone> result;
  for (int removed = 0;;) {
    const int e = j + removed;
    const int p = 100 * e / l;
    if (Verbosity > 0) Logf("[%s]NewRandomZerone: Empty cells: %d (%d%%)", tag, e, p);
    if (p > options.maxRatio) {
      if (Verbosity > 0) Logf("[%s]NewRandomZerone: Too many empty cells (%d); giving up on this board", tag, e);
      break;
    }
    Error err;
    std::tie(result, err) =
        board.ReduceBoard(options.simple, label, options.buildBoardTimeout, options.reduceBoardTimeout);
    if (IsTimeout(err) || (!err && result)) break;
    if (Verbosity > 0) Logf("[%s]NewRandomZerone: Could not use this grid", tag);
    const int m = std::max(l / 150, 1);
    board.removeRandomCell(m);
    removed += m;
    if (Verbosity > 1) {
      Logf("[%s]NewRandomZerone: Removed %d numbers", tag, removed);
      board.DumpBoard();
    }
  }
  if (result) return {result, nullptr};
  if (Verbosity > 0) Logf("[%s]NewRandomZerone: Couldn't use this board, restarting from scratch...", tag);
  return {std::nullopt, NewError("could not use current board")};
}

std::pair<std::optional<Zerone>, Error> NewRandomZerone(int size, bool simple, const std::string& label,
                                                       Duration buildBoardTimeout, Duration reduceBoardTimeout,
                                                       int minRatio, int maxRatio) {
  if (size % 2 != 0) return {std::nullopt, NewError("board size should be an even value")};
  if (size < 4) return {std::nullopt, NewError("board size is too small")};
  if (size > kLargestSize) return {std::nullopt, NewError("board size is too large")};
  minRatio = std::max(minRatio, kLowestMinRatio);
  // From 100 on no digit is ever placed and every attempt would give up:
  // refused here rather than retried forever.
  if (maxRatio < minRatio || minRatio > kHighestMaxRatio) return {std::nullopt, NewError("minRatio/maxRatio incorrect")};
  maxRatio = std::min(maxRatio, kHighestMaxRatio);
  const buildZeroneOptions options{size, minRatio, maxRatio, simple, buildBoardTimeout, reduceBoardTimeout};
  for (;;) {
    auto [board, err] = newRandomZerone(label, options);
    if (!err) return {board, nullptr};
  }
}

void Zerone::removeRandomCell(int n) {
  std::vector<Cell*> digits;
  for (int i = 0; i < Size; ++i)
    for (int j = 0; j < Size; ++j)
      if (Board[i][j].Defined) digits.push_back(&Board[i][j]);
  for (int k = 0; k < n && !digits.empty(); ++k) {
    const int r = RandomInt(static_cast<int>(digits.size()));
    digits[r]->Defined = false;
    digits.erase(digits.begin() + r);
  }
}

}  // namespace zerone
