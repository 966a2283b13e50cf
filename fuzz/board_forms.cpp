// Any text as a board of any rule set, by the one reader: written in each
// form and read back as the same board, its rule breaks located, and on
// small boards every solution the search finds keeps the board's digits and
// every rule, and the one ladder grades it, every step it takes true of the
// solution when there is one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "zerone/board.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"
#include "zerone/rule_break.h"
#include "zerone/search.h"

namespace {

using namespace zerone;

constexpr int kMostSearchedCells = 48;  // 8x6: quick for fuzzing

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto [board, err] = ReadBoard(text);
  check(board.has_value() != (err != nullptr));
  // Classic square boards of odd sides or past side 64 are the classic
  // calls' alone: the rule sets' forms take even sides to 64.
  if (!board || board->width() > kMaxSide || board->height() > kMaxSide || board->width() % 2 != 0) return 0;
  check(ReadBoard(OneLineText(*board)).first == board);
  check(ReadBoard(GridText(*board)).first == board);
  if (auto [id, idErr] = UnrulyId(*board); !idErr) check(ReadBoard(id).first == board);
  const std::vector<RuleBreak> breaks = FindRuleBreaks(*board);
  if (board->width() * board->height() > kMostSearchedCells) return 0;
  std::vector<Board> solutions;
  auto [count, searchErr] = CountSolutions(*board, 64, 0, &solutions);
  check(searchErr == nullptr && static_cast<std::size_t>(count) == solutions.size());
  check(breaks.empty() || board->emptyCells() > 0 || count == 0);
  for (const Board& solution : solutions) {
    check(solution.emptyCells() == 0 && FindRuleBreaks(solution).empty());
    for (int r = 0; r < board->height(); ++r)
      for (int c = 0; c < board->width(); ++c)
        check(board->at({r, c}) < 0 || board->at({r, c}) == solution.at({r, c}));
  }
  auto [grading, gradeErr] = GradeBoard(*board);
  check(gradeErr == nullptr && grading->level >= 1 && grading->level <= kGuessingLevel);
  check((grading->solutions == 1) == (count == 1));
  if (count == 1)
    for (const Step& step : grading->steps) check(solutions.front().at(step.cell) == step.digit);
  return 0;
}
