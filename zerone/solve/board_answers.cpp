// Every question on a board of any rule set: classic square ones to
// Zerone's searches, the others to the search by line deductions; counts
// and lists of every solution choosing between a search and the grid
// counter.
#include <algorithm>
#include <limits>

#include "zerone/base/deadline.h"
#include "zerone/board_forms.h"
#include "zerone/grid_count.h"
#include "zerone/linesearch/line_search.h"
#include "zerone/search.h"
#include "zerone/solutions.h"

namespace zerone {
namespace {

Error timeoutError() { return NewError("timeout"); }

// Most boards are answered by a search within this long, less than the
// grid counter takes to start: it is asked first.
constexpr Duration kQuickSearch = Second / 50;

Duration quickLimit(Duration timeout) { return timeout > 0 ? std::min(timeout, kQuickSearch) : kQuickSearch; }

// Whether the quick search's answer stands: it ended, or ran to the caller's own limit.
bool settled(const Error& err, Duration timeout) { return !IsTimeout(err) || (timeout > 0 && timeout <= kQuickSearch); }

// What is left of a time limit, never none once there was one.
Duration remaining(const Deadline& deadline) {
  if (deadline.limit <= 0) return 0;
  return std::max<Duration>(1, deadline.limit - (WallClockNanos() - deadline.start));
}

// The grid counter's count of a classic square up to its side, bounded by
// the deadline; none where it does not serve.
std::optional<std::pair<Uint128, Error>> gridCount(const Board& board, const Deadline& deadline, int threads) {
  const std::optional<Zerone> square = ZeroneOf(board);
  if (!square || square->Size > kMaxGridCountSide) return std::nullopt;
  GridCountOptions options;
  options.threads = std::max(1, threads);
  options.abandon = [&deadline] { return deadline.passed(); };
  return CountGrids(*square, options);
}

}  // namespace

std::pair<std::int64_t, Error> CountSolutions(const Board& board, std::int64_t cap, Duration timeout,
                                                   std::vector<Board>* solutions) {
  if (board.width() > kMaxSide || board.height() > kMaxSide)
    return {0, NewError("boards of rule sets take sides up to 64")};
  if (std::optional<Zerone> classic = ZeroneOf(board); classic && !solutions) return classic->CountSolutions(cap, timeout);
  std::vector<LineBoard> found;
  const linesearch::Counted counted =
      linesearch::CountSolutions(LineBoard(board), cap, Deadline::Starting(timeout), solutions ? &found : nullptr);
  if (solutions)
    for (const LineBoard& lines : found) solutions->push_back(lines.toBoard(board));
  return {counted.count, counted.timedOut ? timeoutError() : nullptr};
}

std::pair<std::optional<Board>, Error> Solve(const Board& board, Duration timeout) {
  if (std::optional<Zerone> classic = ZeroneOf(board)) {
    auto [solution, err] = classic->Clone().TrySolveRecurse(nullptr, timeout);
    if (IsTimeout(err)) return {std::nullopt, err};
    if (!solution) return {std::nullopt, nullptr};
    return {BoardOf(*solution), nullptr};
  }
  if (board.width() > kMaxSide || board.height() > kMaxSide)
    return {std::nullopt, NewError("boards of rule sets take sides up to 64")};
  const linesearch::Found found = linesearch::FindSolution(LineBoard(board), Deadline::Starting(timeout));
  if (found.timedOut) return {std::nullopt, timeoutError()};
  if (!found.solution) return {std::nullopt, nullptr};
  return {found.solution->toBoard(board), nullptr};
}

std::pair<Uint128, Error> CountEverySolution(const Board& board, Duration timeout, int threads) {
  constexpr std::int64_t kEvery = std::numeric_limits<std::int64_t>::max();
  const Deadline deadline = Deadline::Starting(timeout);
  auto [quick, err] = CountSolutions(board, kEvery, quickLimit(timeout));
  if (settled(err, timeout)) return {static_cast<Uint128>(quick), IsTimeout(err) ? timeoutError() : err};
  Error counterErr;
  if (const auto counted = gridCount(board, deadline, threads)) {
    if (!counted->second) return *counted;
    if (deadline.passed()) return {0, timeoutError()};
    counterErr = counted->second;
  }
  auto [found, searchErr] = CountSolutions(board, kEvery, remaining(deadline));
  if (IsTimeout(searchErr)) return {0, timeoutError()};
  if (searchErr) return {0, counterErr ? counterErr : searchErr};
  return {static_cast<Uint128>(found), nullptr};
}

std::pair<std::vector<std::string>, Error> ListSolutions(const Board& board, std::int64_t most, bool whole,
                                                         Duration timeout) {
  std::vector<std::string> texts;
  const auto tooMany = [&] { return NewError("more than " + std::to_string(most) + " solutions"); };
  const std::optional<Zerone> square = whole ? ZeroneOf(board) : std::nullopt;
  if (!square) {
    // One more than asked tells whether there are more.
    std::vector<Board> found;
    const std::int64_t cap = whole && most < std::numeric_limits<std::int64_t>::max() ? most + 1 : most;
    auto [count, err] = CountSolutions(board, cap, timeout, &found);
    if (IsTimeout(err)) return {{}, err};
    if (count > most) return {{}, tooMany()};
    for (const Board& solution : found) texts.push_back(CellsText(solution));
    return {texts, err};
  }
  // Held packed while they are found: a list of millions fits.
  const Deadline deadline = Deadline::Starting(timeout);
  SolutionList list;
  Error err = square->Clone().CollectSolutions(list, quickLimit(timeout));
  if (!settled(err, timeout)) {
    // A board with too many is refused from its count, before memory fills.
    if (const auto counted = gridCount(board, deadline, 1); counted && !counted->second && counted->first > static_cast<Uint128>(most))
      return {{}, NewError("the board has " + DecimalString(counted->first) + " solutions, more than the " +
                           std::to_string(most) + " a list holds")};
    list = SolutionList();
    err = square->Clone().CollectSolutions(list, remaining(deadline));
  }
  if (IsTimeout(err)) return {{}, err};
  if (err && !list.empty()) return {{}, err};  // the solutions' memory ran out
  if (static_cast<std::int64_t>(list.size()) > most) return {{}, tooMany()};
  texts.reserve(list.size());
  for (std::size_t k = 0; k < list.size(); ++k) texts.push_back(list.String(k));
  return {texts, nullptr};
}

}  // namespace zerone
