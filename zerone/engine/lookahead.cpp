#include "zerone/engine/lookahead.h"

namespace zerone::engine {
namespace {

// Tries digit in the cell: the cells that propagation then assigns, or -1
// when it fails. The engine comes back as it was.
int probe(Engine& engine, int cell, int digit) {
  const int level = engine.decisionLevel(), before = engine.assigned();
  engine.decide(cell, digit);
  const int gained = engine.propagate() ? engine.assigned() - before : -1;
  engine.backtrack(level);
  return gained;
}

}  // namespace

LookaheadResult lookahead(Engine& engine, std::uint64_t rows, WorkClock* clock, SearchControl* control) {
  const int n = engine.size();
  const std::uint64_t units = WorkClock::boardPassUnits(n * n);
  for (;;) {
    bool ruledOut = false;
    int bestCell = -1;
    long bestScore = -1;
    for (int cell = 0; cell < n * n; ++cell) {
      if (!(rows >> (cell / n) & 1) || !engine.isEmpty(cell)) continue;
      if (clock && clock->spend(*control, units)) return {true, -1};
      const int zero = probe(engine, cell, 0), one = probe(engine, cell, 1);
      if (zero < 0 && one < 0) return {false, -1};
      if (zero < 0 || one < 0) {
        engine.imply(cell, zero < 0 ? 1 : 0);
        if (!engine.propagate()) return {false, -1};
        ruledOut = true;
        continue;
      }
      // Both sides of the guess shrink the tree: prefer cells that do both.
      const long score = static_cast<long>(zero) * one + zero + one;
      if (score > bestScore) {
        bestScore = score;
        bestCell = cell;
      }
    }
    if (!ruledOut) return {true, bestCell};
  }
}

}  // namespace zerone::engine
