// Boards of any rule set: classic square ones to Zerone's searches, the
// others to the ruled search.
#include "zerone/ruled/ruled_search.h"
#include "zerone/search.h"
#include "zerone/solutions.h"

namespace zerone {
namespace {

Error timeoutError() { return NewError("timeout"); }

}  // namespace

// A classic board goes to Zerone's own count only when no list is wanted; with a list, the ruled
// search handles it too. Solutions are appended, so what the caller's vector already holds stays.
std::pair<std::int64_t, Error> CountSolutions(const Board& board, std::int64_t cap, Duration timeout,
                                                   std::vector<Board>* solutions) {
  if (board.width() > kMaxSide || board.height() > kMaxSide)
    return {0, NewError("boards of rule sets take sides up to 64")};
  if (std::optional<Zerone> classic = ZeroneOf(board); classic && !solutions) return classic->CountSolutions(cap, timeout);
  std::vector<LineBoard> found;
  const ruled::Counted counted =
      ruled::CountSolutions(LineBoard(board), cap, Deadline::Starting(timeout), solutions ? &found : nullptr);
  if (solutions)
    for (const LineBoard& lines : found) solutions->push_back(lines.toBoard(board));
  // After a time-out the count so far is returned along with the error.
  return {counted.count, counted.timedOut ? timeoutError() : nullptr};
}

// Three outcomes: a solution, neither solution nor error when there is none, or an error when the
// question stays open.
std::pair<std::optional<Board>, Error> Solve(const Board& board, Duration timeout) {
  if (std::optional<Zerone> classic = ZeroneOf(board)) {
    // The search writes deduced digits into the cells it is given, so it works on a clone.
    auto [solution, err] = classic->Clone().TrySolveRecurse(nullptr, timeout);
    // Any other error means the board has no solution, which is an answer here and not a failure.
    if (IsTimeout(err)) return {std::nullopt, err};
    if (!solution) return {std::nullopt, nullptr};
    return {BoardOf(*solution), nullptr};
  }
  if (board.width() > kMaxSide || board.height() > kMaxSide)
    return {std::nullopt, NewError("boards of rule sets take sides up to 64")};
  const ruled::Found found = ruled::FindSolution(LineBoard(board), Deadline::Starting(timeout));
  if (found.timedOut) return {std::nullopt, timeoutError()};
  if (!found.solution) return {std::nullopt, nullptr};
  return {found.solution->toBoard(board), nullptr};
}

}  // namespace zerone
