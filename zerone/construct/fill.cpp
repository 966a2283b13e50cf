/*
 * Fills a board by trial and error: each round draws an empty cell and a digit, tests the result,
 * then either drops the cell from the pool or empties it for a later draw.
 */
#include "zerone/construct/fill.h"

#include <vector>

#include "zerone/log.h"
#include "zerone/base/random.h"
#include "zerone/settings.h"

namespace zerone {

std::optional<Zerone> FillRandomBoard(int size, int minRatio, const char* tag) {
  Zerone board = New(size);
  std::vector<Cell*> empty;
  const int l = size * size;
  empty.reserve(l);
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j) empty.push_back(&board.Board[i][j]);
  int j = l, rejected = 0;

  if (Verbosity > 0) Logf("[%s]NewRandomZerone: Filling new board (%dx%d)...", tag, size, size);
  // Integer division rounds the target down: size 6 and minRatio 40 stop at 1440 / 100 = 14 empty
  // cells.
  while (j > minRatio * l / 100) {
    const int o = RandomInt(j);
    Cell& cell = *empty[o];
    cell.Defined = true;
    cell.Value = static_cast<std::int8_t>(RandomInt(2));

    Error err = board.Validate().second;
    if (err) {
      if (Verbosity > 1) Logf("[%s]NewRandomZerone: Could not set cell value to %d", tag, cell.Value);
    } else if ((err = board.Clone().TrySolveTrivial().second)) {
      if (Verbosity > 1) Logf("[%s]NewRandomZerone: Trivial checks: Could not set cell value to %d", tag, cell.Value);
    }
    if (!err) {
      // Keeps j equal to empty.size(), so RandomInt(j) draws only from cells still empty.
      empty.erase(empty.begin() + o);
      --j;
      continue;
    }
    cell = Cell{};
    // Refusals add up over the whole run, not per cell: size 6 gives up at the 73rd.
    if (++rejected > 2 * size * size) {
      Logf("[%s]NewRandomZerone: Could not fill up board!", tag);
      return std::nullopt;
    }
  }
  return board;
}

}  // namespace zerone
