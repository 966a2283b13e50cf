// The search by line deductions, for the boards the engine does not take
// (rectangles, lines that may repeat, signs): depth first, each guess
// followed by every deduction the lines and their signs allow (what every
// completion of a line agrees on, no copy of a complete line where lines
// must differ). Internal to the library.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "zerone/base/deadline.h"
#include "zerone/base/seeded_random.h"
#include "zerone/rules/line_board.h"

namespace zerone::linesearch {

// Every deduction from the board as it stands; false when the board breaks
// a rule or a line is left without a valid completion.
bool Propagate(LineBoard& lines);

struct Counted {
  std::int64_t count = 0;
  bool timedOut = false;
};

// The solutions, counting no further than cap; each found is appended to
// `solutions` when given (at most cap of them). Digits are tried 0 first.
Counted CountSolutions(const LineBoard& start, std::int64_t cap, const Deadline& deadline,
                       std::vector<LineBoard>* solutions = nullptr);

// One solution, or none. A walk that guesses wrong early can spend long
// below that guess, so walks start again, with random digits and twice the
// failed guesses allowed each time, until one finishes; the same board
// gives the same solution.
struct Found {
  std::optional<LineBoard> solution;
  bool timedOut = false;
};
Found FindSolution(const LineBoard& start, const Deadline& deadline);

}  // namespace zerone::linesearch
