// Trivial deduction: an empty cell whose one digit at once breaks its row or
// its column (after the line fill) must hold the other digit.
//
// A trial only ever looks at row l and column c, and the fill of one never
// reaches the other (they share only the tried cell), so each trial is run on
// the two lines as they would be, without cloning the board. Boards of side
// up to 64 keep each line as two bit masks during a pass, so that a trial is
// a handful of word operations.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "zerone/rules/line_rules.h"
#include "zerone/log.h"
#include "zerone/settings.h"
#include "zerone/rules/validation_error.h"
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

// trialPasses on masks: digit v at index `at`, the line fill, the two rules.
bool maskTrialPasses(const CountedLine& line, int n, int at, int v) {
  const std::uint64_t bit = std::uint64_t{1} << at;
  std::uint64_t zeros = v ? line.zeros : line.zeros | bit, ones = v ? line.ones | bit : line.ones;
  int count[2] = {line.count[0], line.count[1]};
  ++count[v];
  const int half = n / 2, empty = n - count[0] - count[1];
  if (empty > 0 && (count[0] == half || count[1] == half)) {
    const int fill = count[0] == half ? 1 : 0;
    (fill ? ones : zeros) |= FullMask(n) & ~(zeros | ones);
    count[fill] += empty;
  }
  if (count[0] > half || count[1] > half) return false;
  // A run of three: a set bit whose two higher neighbours are set too.
  return (RunsOfThree(ones) | RunsOfThree(zeros)) == 0;
}

// Passes of deduction over one board. A trial depends only on the cell's row
// and column, so a cell that came out undecided is tried again only once one
// of its two lines has changed; every other cell is tried in reading order as
// usual, so the outcome is that of trying every cell on every pass.
class Deduction {
 public:
  explicit Deduction(Zerone board)
      : board_(board), n_(board.Size), rowChanged_(n_, 0), columnChanged_(n_, 0),
        undecidedAt_(static_cast<size_t>(n_) * n_, 0) {
    if (n_ <= kMaxSide) masks_.emplace(board);
  }

  // One pass in reading order; true when it set a cell.
  bool pass() {
    bool changed = false;
    for (int i = 0; i < n_; ++i) {
      for (int j = 0; j < n_; ++j) {
        if (board_.Board[i][j].Defined) continue;
        unsigned& undecidedAt = undecidedAt_[static_cast<size_t>(i) * n_ + j];
        if (undecidedAt > 0 && rowChanged_[i] <= undecidedAt && columnChanged_[j] <= undecidedAt) continue;
        const int digit = guess(i, j);
        if (digit < 0) {
          undecidedAt = clock_;
          continue;
        }
        board_.Board[i][j] = {true, static_cast<std::int8_t>(digit)};
        if (Verbosity > 3) Logf("Trivial: Setting [%d,%d] to %d", i, j, digit);
        if (masks_) masks_->set(i, j, digit);
        rowChanged_[i] = columnChanged_[j] = ++clock_;
        changed = true;
      }
    }
    return changed;
  }

  // Validate, from the masks when the board has them.
  std::pair<bool, Error> validate() const { return masks_ ? ValidateMasks(*masks_) : board_.Validate(); }

 private:
  int guess(int l, int c) const {
    if (!masks_) return board_.guessPos(l, c);
    for (int v : {0, 1})
      if (!maskTrialPasses(masks_->rows[l], n_, c, v) || !maskTrialPasses(masks_->columns[c], n_, l, v)) return 1 - v;
    return -1;
  }

  Zerone board_;
  int n_;
  std::optional<BoardMasks> masks_;  // the lines as masks, for sides up to 64
  // Cells set so far count the time: a line records when it last changed, an
  // undecided cell when it was last tried (0: never).
  unsigned clock_ = 1;
  std::vector<unsigned> rowChanged_, columnChanged_, undecidedAt_;
};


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

bool Zerone::trySolveTrivialPass() { return Deduction(*this).pass(); }

std::pair<bool, Error> Zerone::TrySolveTrivial() {
  Deduction deduction(*this);
  for (;;) {
    const bool changed = deduction.pass();
    if (Verbosity > 3) Logf("Trivial resolution - %s", changed ? "ongoing" : "stuck");
    if (!changed) break;
    if (Verbosity > 3) {
      DumpBoard();
      std::fputs("\n", stdout);
    }
  }
  auto [complete, err] = deduction.validate();
  if (err) return {false, Wrap(err, "the zerone looks wrong")};
  return {complete, nullptr};
}

}  // namespace zerone
