// Solving modes: trivial deduction only (--simple), the search for one
// solution (default), and the search for all of them (--all).
#include <cstdio>
#include <vector>

#include "tool/exit.h"
#include "tool/modes.h"
#include "zerone/log.h"

namespace tool {

using zerone::Log;
using zerone::Zerone;

namespace {

void printBoard(const Zerone& board) {
  board.DumpBoard();
  std::fputs("\n", stdout);
}

}  // namespace

void RunTrivialMode(Zerone board, const Options& options) {
  auto [complete, err] = board.TrySolveTrivial();
  if (err) {
    Log(err->Error());
    Exit(kFailed);
  }
  if (complete) Log("The zerone is correct and complete.");
  printBoard(board);
  if (options.out) board.DumpString();
  if (complete) Exit(kSuccess);
  Log("The zerone could not be completed using trivial methods.");
  Exit(kNoResult);
}

void RunSearchMode(Zerone board, const Options& options) {
  std::vector<Zerone> solutions;
  auto [solution, err] = board.TrySolveRecurse(options.all ? &solutions : nullptr, options.timeout);
  if (err && verbosity > 1) Log("Trivial resolution failed: " + err->Error());

  if (options.all) {
    zerone::Logf("%zu solution(s) found.", solutions.size());
    if (solutions.empty()) {
      std::puts("No solution found.");
      Exit(kNoResult);
    }
    for (const Zerone& found : solutions) {
      if (options.out) found.DumpString();
      else printBoard(found);
    }
    Exit(solutions.size() > 1 ? kSeveralSolutions : kSuccess);
  }

  if (err) {
    Log(err->Error());
    Exit(kFailed);
  }
  if (!solution) {
    std::puts("No solution found.");
    Exit(kNoResult);
  }
  printBoard(*solution);
  if (options.out) solution->DumpString();
  Exit(kSuccess);
}

}  // namespace tool
