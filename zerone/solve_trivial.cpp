// Trivial deduction: an empty cell whose one digit at once breaks its row or
// its column (after the line fill) must hold the other digit.
//
// A trial only ever looks at row l and column c, and the fill of one never
// reaches the other (they share only the tried cell), so each trial is run on
// the two lines as they would be, without cloning the board.
#include <cstdio>

#include "zerone/line.h"
#include "zerone/log.h"
#include "zerone/settings.h"
#include "zerone/validation_error.h"
#include "zerone/zerone.h"

namespace zerone {
namespace {

// The line fill on a list of cells: when one digit fills half the line, the
// empty cells take the other digit.
void fillLine(const std::vector<Cell*>& line) {
  int count[2] = {0, 0};
  bool anyEmpty = false;
  for (const Cell* cell : line) {
    if (cell->Defined) ++count[cell->Value];
    else anyEmpty = true;
  }
  const int half = static_cast<int>(line.size()) / 2;
  if (!anyEmpty) return;
  const int fill = count[0] == half ? 1 : count[1] == half ? 0 : -1;
  if (fill < 0) return;
  for (Cell* cell : line)
    if (!cell->Defined) *cell = {true, static_cast<std::int8_t>(fill)};
}

// Whether the line passes the line rules once digit v is put at index `at`
// and the line fill has run. The line itself is not changed.
bool trialPasses(Line line, int at, int v) {
  int count[2] = {0, 0};
  int empty = 0;
  for (int i = 0; i < line.size; ++i) {
    if (i == at) ++count[v];
    else if (line[i].Defined) ++count[line[i].Value];
    else ++empty;
  }
  const int half = line.size / 2;
  const int fill = empty == 0 ? -1 : count[0] == half ? 1 : count[1] == half ? 0 : -1;
  if (fill >= 0) count[fill] += empty;
  if (count[0] > half || count[1] > half) return false;

  int run = 0, previous = -1;
  for (int i = 0; i < line.size; ++i) {
    const int digit = i == at ? v : line[i].Defined ? line[i].Value : fill;
    if (digit < 0) {
      run = 0;
      continue;
    }
    run = run > 0 && digit == previous ? run + 1 : 1;
    previous = digit;
    if (run == 3) return false;
  }
  return true;
}

}  // namespace

void Zerone::FillLineColumn(int l, int c) {
  fillLine(GetLinePointers(l));
  fillLine(GetColumnPointers(c));
}

int Zerone::guessPos(int l, int c) const {
  const Cell& cell = Board[l][c];
  if (cell.Defined) return cell.Value;
  const Line row = RowOf(*this, l), column = ColumnOf(*this, c);
  // When 0 fails, 1 is the answer without being tried.
  for (int v : {0, 1})
    if (!trialPasses(row, c, v) || !trialPasses(column, l, v)) return 1 - v;
  return -1;
}

bool Zerone::trySolveTrivialPass() {
  bool changed = false;
  for (int i = 0; i < Size; ++i) {
    for (int j = 0; j < Size; ++j) {
      if (Board[i][j].Defined) continue;
      const int digit = guessPos(i, j);
      if (digit < 0) continue;
      Board[i][j] = {true, static_cast<std::int8_t>(digit)};
      if (Verbosity > 3) Logf("Trivial: Setting [%d,%d] to %d", i, j, digit);
      changed = true;
    }
  }
  return changed;
}

std::pair<bool, Error> Zerone::TrySolveTrivial() {
  for (;;) {
    const bool changed = trySolveTrivialPass();
    if (Verbosity > 3) Logf("Trivial resolution - %s", changed ? "ongoing" : "stuck");
    if (!changed) break;
    if (Verbosity > 3) {
      DumpBoard();
      std::fputs("\n", stdout);
    }
  }
  auto [complete, err] = Validate();
  if (err) return {false, Wrap(err, "the zerone looks wrong")};
  return {complete, nullptr};
}

}  // namespace zerone
