// Solving modes: trivial deduction only (--simple), the search for one
// solution (default), and the search for all of them (--all).
#include <cstdio>
#include <string>

#include "tool/modes.h"
#include "zerone/log.h"
#include "zerone/solutions.h"

namespace tool {

using zerone::Log;
using zerone::SolutionList;
using zerone::Zerone;

namespace {

void printBoard(const Zerone& board) {
  board.DumpBoard();
  std::fputs("\n", stdout);
}

constexpr std::size_t kWriteBlock = 1 << 16;

// Every solution, printed from the packed list one at a time: millions of
// them never exist as boards at once.
ExitStatus runAllMode(Zerone board, const Options& options) {
  SolutionList solutions;
  const zerone::Error err = board.CollectSolutions(solutions, options.timeout);
  if (err && verbosity > 1) Log("Trivial resolution failed: " + err->Error());
  zerone::Logf("%zu solution(s) found.", solutions.size());
  if (solutions.empty()) {
    std::puts("No solution found.");
    return kNoResult;
  }
  std::string text;  // string forms, written a block at a time
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    if (!options.out) {
      printBoard(solutions.Board(i));
      continue;
    }
    solutions.AppendString(i, text);
    text.push_back('\n');
    if (text.size() >= kWriteBlock || i + 1 == solutions.size()) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      text.clear();
    }
  }
  return solutions.size() > 1 ? kSeveralSolutions : kSuccess;
}

}  // namespace

ExitStatus RunTrivialMode(Zerone board, const Options& options) {
  auto [complete, err] = board.TrySolveTrivial();
  if (err) {
    Log(err->Error());
    return kFailed;
  }
  if (complete) Log("The zerone is correct and complete.");
  printBoard(board);
  if (options.out) board.DumpString();
  if (complete) return kSuccess;
  Log("The zerone could not be completed using trivial methods.");
  return kNoResult;
}

ExitStatus RunSearchMode(Zerone board, const Options& options) {
  if (options.all) return runAllMode(board, options);
  auto [solution, err] = board.TrySolveRecurse(nullptr, options.timeout);
  if (err && verbosity > 1) Log("Trivial resolution failed: " + err->Error());
  if (err) {
    Log(err->Error());
    return kFailed;
  }
  if (!solution) {
    std::puts("No solution found.");
    return kNoResult;
  }
  printBoard(*solution);
  if (options.out) solution->DumpString();
  return kSuccess;
}

}  // namespace tool
