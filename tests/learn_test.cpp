// The learning search: its counts against the walks on thousands of random
// boards, and every reason and learned clause it makes against all the valid
// grids of small sides (a clause is implied by the rules when no valid grid
// makes all its literals false). Its one-solution answers, the smallest in
// reading order included, meet the traced search in engine_test.cpp.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "boards.h"
#include "log_capture.h"
#include "run_tool.h"
#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/queries.h"
#include "zerone/solve/engine_answers.h"
#include "zerone/solutions.h"
#include "zerone/grade.h"
#include "zerone/solve/solution_sample.h"

namespace {

using namespace zerone;
using engine::learn::Lit;

// Sides 4 to 12, odd ones too: blanked valid grids (one, few or many
// solutions), the same with a digit flipped (often none), random digits.
Zerone randomBoard(std::mt19937& rng, int round) {
  const int n = 4 + static_cast<int>(rng() % 9), even = n + n % 2;
  const double spread = (rng() % 100) / 100.0;
  switch (round % 3) {
    case 0: return BlankedValidGrid(rng, even, 0.3 + 0.6 * spread);
    case 1: {
      Zerone board = BlankedValidGrid(rng, even, 0.3 + 0.5 * spread);
      Cell& cell = board.Board.data()[rng() % (even * even)];
      cell = {true, static_cast<std::int8_t>(cell.Defined ? 1 - cell.Value : rng() % 2)};
      return board;
    }
    default: return RandomBoard(rng, n, 0.05 + 0.3 * spread);
  }
}

// One learner a side, kept from board to board as a thinning pass keeps
// its own: what it learned on one board must hold on the next.
engine::learn::Learner& learnerFor(int side) {
  static std::map<int, std::unique_ptr<engine::learn::Learner>> learners;
  auto& learner = learners[side];
  if (!learner) learner = std::make_unique<engine::learn::Learner>(side);
  return *learner;
}

Zerone boardOf(const PackedGrid& grid, int size) {
  SolutionList list;
  list.AppendPacked(size, grid.data());
  return list.Board(0);
}

TEST(Learner, CountsAsTheWalksDo) {
  std::mt19937 rng(1217);
  int none = 0, one = 0, capped = 0;
  for (int round = 0; round < 1500; ++round) {
    const Zerone board = randomBoard(rng, round);
    SCOPED_TRACE(board.ToString());
    // Beyond the learner's caps the walks count.
    const std::int64_t walked = engine::countSolutions(board, engine::learn::kMaxLearnedCount + 1, 0).first;
    for (const std::int64_t cap : {1, 2, 3, 64}) {
      engine::SearchControl control(0);
      std::vector<PackedGrid> found;
      const std::int64_t count = engine::learn::countUpTo(learnerFor(board.Size), board, cap, control, nullptr, &found);
      ASSERT_EQ(count, std::min(walked, cap)) << "cap " << cap;
      std::set<std::string> distinct;
      for (const PackedGrid& grid : found) {
        const Zerone solution = boardOf(grid, board.Size);
        ASSERT_TRUE(solution.Validate().first);
        for (int cell = 0; cell < board.Size * board.Size; ++cell) {
          const Cell& given = board.Board.data()[cell];
          ASSERT_TRUE(!given.Defined || given.Value == solution.Board.data()[cell].Value);
        }
        distinct.insert(solution.ToString());
      }
      ASSERT_EQ(distinct.size(), found.size()) << "a solution found twice";
    }
    none += walked == 0;
    one += walked == 1;
    capped += walked > 64;
  }
  EXPECT_GT(none, 100);
  EXPECT_GT(one, 100);
  EXPECT_GT(capped, 100);
}

// Every valid grid of the side, as packed words.
std::vector<PackedGrid> everyGrid(int side) {
  SolutionList all;
  EXPECT_EQ(New(side).CollectSolutions(all, 0), nullptr);
  std::vector<PackedGrid> grids;
  for (std::size_t i = 0; i < all.size(); ++i) {
    PackedGrid grid(PackedWords(side));
    for (int cell = 0; cell < side * side; ++cell)
      if (all.Digit(i, cell)) grid[cell / 64] |= std::uint64_t{1} << (cell % 64);
    grids.push_back(grid);
  }
  return grids;
}

// The first grid that makes every literal of the clause false, if any.
const PackedGrid* counterexample(const std::vector<Lit>& clause, const std::vector<PackedGrid>& grids) {
  for (const PackedGrid& grid : grids) {
    bool allFalse = true;
    for (const Lit lit : clause) {
      const int cell = engine::learn::varOf(lit);
      allFalse &= static_cast<int>(grid[cell / 64] >> (cell % 64) & 1) != engine::learn::digitOf(lit);
    }
    if (allFalse) return &grid;
  }
  return nullptr;
}

std::string clauseText(const std::vector<Lit>& clause) {
  std::string text;
  for (const Lit lit : clause) text += " [" + std::to_string(engine::learn::varOf(lit)) + "]=" + std::to_string(engine::learn::digitOf(lit));
  return text;
}

TEST(Learner, ReasonsAndLearnedClausesHoldForEveryValidGrid) {
  std::mt19937 rng(31);
  for (const int side : {4, 6}) {
    const std::vector<PackedGrid> grids = everyGrid(side);
    ASSERT_EQ(grids.size(), side == 4 ? 72u : 4140u);
    engine::learn::Learner learner(side);
    std::size_t reasons = 0;
    for (int round = 0; round < 150; ++round) {
      const Zerone board = round % 2 ? RandomBoard(rng, side, 0.1 + 0.2 * (rng() % 100) / 100.0)
                                     : BlankedValidGrid(rng, side, 0.5 + 0.5 * (rng() % 100) / 100.0);
      std::vector<Lit> digits;
      for (int cell = 0; cell < side * side; ++cell)
        if (board.Board.data()[cell].Defined) digits.push_back(engine::learn::litOf(cell, board.Board.data()[cell].Value));
      engine::SearchControl control(0);
      if (learner.solve(digits, control) == engine::learn::Answer::Sat)
        for (const std::vector<Lit>& reason : learner.reasons()) {
          ASSERT_EQ(counterexample(reason, grids), nullptr) << board.ToString() << " reason" << clauseText(reason);
          ++reasons;
        }
      // Counting drives the search through many conflicts.
      engine::learn::countUpTo(learner, board, 64, control);
    }
    const std::vector<std::vector<Lit>> learned = learner.learnedClauses();
    for (const std::vector<Lit>& clause : learned) ASSERT_EQ(counterexample(clause, grids), nullptr) << clauseText(clause);
    EXPECT_GT(reasons, 500u);
    EXPECT_GT(learned.size(), side == 4 ? 0u : 50u);
  }
}

// With the lines reasoned about as a set, counts stay those of the plain
// learner, and learned clauses hold for every valid grid of sides 4 and 6.
// The boards are the smallest solution's questions and their like: its
// rows above a row begun as it is, then another digit, now and then a few
// digits more (sides 8 to 14 find conflicts of the set on them).
TEST(Learner, LinesAsASetLearnOnlyWhatHolds) {
  std::mt19937 rng(47);
  std::uint64_t setConflicts = 0;
  for (const int side : {4, 6, 8, 10, 12, 14, 16, 18}) {
    const std::vector<PackedGrid> grids = side <= 6 ? everyGrid(side) : std::vector<PackedGrid>{};
    engine::SearchControl smallestControl(0);
    const Zerone smallest = boardOf(*engine::learn::findSmallest(New(side), smallestControl), side);
    engine::learn::Learner asSet(side), plain(side);
    asSet.reasonOnLinesAsSet(true);
    for (int round = 0; round < 300; ++round) {
      Zerone board = New(side);
      const int begun = side * (side / 2 - 1) + static_cast<int>(rng() % (side * (side / 2 + 1)));
      for (int cell = 0; cell < begun; ++cell) board.Board.data()[cell] = smallest.Board.data()[cell];
      board.Board.data()[begun] = {true, static_cast<std::int8_t>(1 - smallest.Board.data()[begun].Value)};
      for (int extra = round % 4 == 0 ? side / 2 : 0; extra > 0 && begun + 1 < side * side; --extra)
        board.Board.data()[begun + 1 + static_cast<int>(rng() % static_cast<unsigned>(side * side - begun - 1))] = {
            true, static_cast<std::int8_t>(rng() % 2)};
      engine::SearchControl control(0);
      ASSERT_EQ(engine::learn::countUpTo(asSet, board, 64, control), engine::learn::countUpTo(plain, board, 64, control))
          << board.ToString();
    }
    for (const std::vector<Lit>& clause : asSet.learnedClauses())
      ASSERT_EQ(counterexample(clause, grids), nullptr) << clauseText(clause);
    setConflicts += asSet.setConflicts();
  }
  EXPECT_GT(setConflicts, 20u);
}

// The question that held the empty 64x64 board up: its smallest solution's
// first 32 rows, and row 32 begun as there, with 0 in column 16. Twenty
// columns share their upper halves and need 21 or 22 1s of 32 below; no
// two may match, and their completions are too few: without the set, a
// learner took 900,000 conflicts (20 s) to see it.
TEST(Learner, LinesAsASetSeeThePigeonholesOfTheEmpty64) {
  const char* rows[] = {
    "0010010010010010010010010010010011011011011011011011011011011011",
    "0010010010010010010010010010010101011011011011011011011011011011",
    "1101101101101101101101101101101010100100100100100100100100100100",
    "0010010010010010010010010010010101101011011011011011011011011011",
    "0010010010010010010010010010010110011011011011011011011011011011",
    "1101101101101101101101101101101001010100100100100100100100100100",
    "0010010010010010010010010010010101101101011011011011011011011011",
    "0010010010010010010010010010010110101011011011011011011011011011",
    "1101101101101101101101101101101001010010100100100100100100100100",
    "0010010010010010010010010010010101101101101011011011011011011011",
    "0010010010010010010010010010010110101101011011011011011011011011",
    "1101101101101101101101101101101001010010010100100100100100100100",
    "0010010010010010010010010010010101101101101101011011011011011011",
    "0010010010010010010010010010010110101101101011011011011011011011",
    "1101101101101101101101101101101001010010010010100100100100100100",
    "0010010010010010010010010010010101101101101101101011011011011011",
    "0010010010010010010010010010010110101101101101011011011011011011",
    "1101101101101101101101101101101001010010010010010100100100100100",
    "0010010010010010010010010010010101101101101101101101011011011011",
    "0010010010010010010010010010010110101101101101101011011011011011",
    "1101101101101101101101101101101001010010010010010010100100100100",
    "0010010010010010010010010010010101101101101101101101101011011011",
    "0010010010010010010010010010010110101101101101101101011011011011",
    "1101101101101101101101101101101001010010010010010010010100100100",
    "0010010010010010010010010010010101101101101101101101101101011011",
    "0010010010010010010010010010010110101101101101101101101011011011",
    "1101101101101101101101101101101001010010010010010010010010100100",
    "0010010010010010010010010010010101101101101101101101101101101011",
    "0010010010010010010010010010010110101101101101101101101101011011",
    "1101101101101101101101101101101001010010010010010010010010010100",
    "0010010010010010010010010010010101101101101101101101101101101101",
    "0101101101101101101101101101101010010010010010010010010010010011",
  };
  Zerone board = New(64);
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 64; ++c) board.Board.data()[r * 64 + c] = {true, static_cast<std::int8_t>(rows[r][c] - '0')};
  const char* row32 = "10100100100100100";
  for (int c = 0; row32[c]; ++c) board.Board.data()[32 * 64 + c] = {true, static_cast<std::int8_t>(row32[c] - '0')};
  const auto factsHold = [&](engine::learn::Learner& learner) {
    bool consistent = true;
    for (int cell = 0; cell < 64 * 64; ++cell)
      if (board.Board.data()[cell].Defined)
        consistent = consistent && learner.addFact(engine::learn::litOf(cell, board.Board.data()[cell].Value));
    return consistent;
  };
  // The line rules and copies of complete lines alone see nothing wrong.
  engine::learn::Learner plain(64);
  EXPECT_TRUE(factsHold(plain));
  engine::learn::Learner asSet(64);
  asSet.reasonOnLinesAsSet(true);
  engine::SearchControl control(0);
  EXPECT_TRUE(!factsHold(asSet) || asSet.solve({}, control) == engine::learn::Answer::Unsat);
  EXPECT_LT(asSet.conflicts(), 1000u);
}

// Sides where lines take most of a word or all of it (58 to 64) and just
// past the small tables (14, 16): the learner's counts against the walks,
// and against the counter where it can count exactly. Grids come from the
// graded-puzzle builder, another search altogether.
TEST(Learner, CountsAsTheWalksAndTheCounterDoAtLargeSides) {
  std::mt19937 rng(64);
  int outcomes[3] = {0, 0, 0};  // none, one, several
  for (const int side : {14, 16, 58, 62, 64}) {
    auto [made, err] = MakeSquare(side, 1, static_cast<std::uint64_t>(side));
    ASSERT_EQ(err, nullptr);
    const Zerone& solution = made->solution;
    const auto blank = [&](double share) {
      Zerone board = solution.Clone();
      for (int cell = 0; cell < side * side; ++cell)
        if (std::uniform_real_distribution<>(0, 1)(rng) < share) board.Board.data()[cell] = Cell{};
      return board;
    };
    // A unique puzzle; a nearly full grid with a digit flipped (no
    // solution); few and many empty cells.
    std::vector<Zerone> boards = {made->puzzle, blank(0.01), blank(0.01), blank(0.03), blank(0.6)};
    Cell& flipped = boards[1].Board[side / 2][side / 2];
    flipped = {true, static_cast<std::int8_t>(1 - solution.Board[side / 2][side / 2].Value)};
    for (std::size_t k = 0; k < boards.size(); ++k) {
      const Zerone& board = boards[k];
      SCOPED_TRACE(std::to_string(side) + " board " + std::to_string(k));
      const std::int64_t walked = engine::countSolutions(board, engine::learn::kMaxLearnedCount + 1, 0).first;
      for (const std::int64_t cap : {1, 2, 64}) {
        engine::SearchControl control(0);
        ASSERT_EQ(engine::learn::countUpTo(learnerFor(board.Size), board, cap, control), std::min(walked, cap)) << "cap " << cap;
      }
      if (k < 4) {  // few empty cells: the counter finishes
        // (as reduction's first search, on the board's own copy)
        const SampledCount counted = CountAndSample(board.Clone(), 0);
        ASSERT_FALSE(IsTimeout(counted.err));
        if (walked <= engine::learn::kMaxLearnedCount) {
          ASSERT_EQ(counted.count, static_cast<Uint128>(walked));
        }
      }
      ++outcomes[std::min<std::int64_t>(walked, 2)];
    }
  }
  EXPECT_GT(outcomes[0], 0);
  EXPECT_GT(outcomes[1], 0);
  EXPECT_GT(outcomes[2], 0);
}

// Reasons past the sides where every grid can be listed: a reason is
// implied by the rules when the board that makes all its literals false
// has no solution, which the walks decide.
TEST(Learner, ReasonsHoldAtSides14To16) {
  std::mt19937 rng(1416);
  for (const int side : {14, 16}) {
    engine::learn::Learner learner(side);
    std::size_t checked = 0;
    for (int round = 0; round < 6 && checked < 150; ++round) {
      const Zerone board = BlankedValidGrid(rng, side, 0.55 + 0.05 * round);
      std::vector<Lit> digits;
      for (int cell = 0; cell < side * side; ++cell)
        if (board.Board.data()[cell].Defined) digits.push_back(engine::learn::litOf(cell, board.Board.data()[cell].Value));
      engine::SearchControl control(0);
      if (learner.solve(digits, control) != engine::learn::Answer::Sat) continue;
      for (const std::vector<Lit>& reason : learner.reasons()) {
        if (checked == 150) break;
        Zerone negation = New(side);
        bool tautology = false;
        for (const Lit lit : reason) {
          Cell& cell = negation.Board.data()[engine::learn::varOf(lit)];
          const auto other = static_cast<std::int8_t>(1 - engine::learn::digitOf(lit));
          tautology |= cell.Defined && cell.Value != other;
          cell = {true, other};
        }
        if (tautology) continue;
        ASSERT_EQ(engine::countSolutions(negation, 1, 0).first, 0) << board.ToString() << " reason" << clauseText(reason);
        ++checked;
      }
    }
    EXPECT_GE(checked, 100u) << side;
  }
}

// A budget of the library's own never writes the line of a user's limit
// running out: thinning a minimal side-30 puzzle asks only hard questions
// (each digit is needed, so each answer is a proof).
TEST(Learner, NoTimeoutLineWithoutAUserLimit) {
  const std::string puzzle =
    "11.1.0.....0...1..0....0......"
    "........0.0...0....1.....0...."
    "1..0..1.01.......0.1.1.1....0."
    ".11.1.........1..........1...."
    ".........11.........0.0.1...1."
    "..1.1..0.1......0.0.....11...0"
    "......00...00.....0...1......."
    "...11.........0..1............"
    "..0...0...1........1.0..1....."
    "1..0........1.....0.0........."
    ".............01.1........1...."
    "0.0....1....00.0..0..1..0..00."
    ".1.1.00...1...............1..."
    "...1.....0.0.....1............"
    ".....1..0....0....0...1..0...."
    "01........00..1.11..0..1..11.."
    "....1.................1....1.."
    ".0...00..0.0.........0....1..0"
    ".............10...00.......0.."
    "....1..........11....1........"
    "1....0.1..0..1.......1....1..."
    "..1.1.11....1..............00."
    "0...........11...0....1..1...."
    ".1.1....0......00......1...1.."
    "...1.......01.....0..10.....0."
    "1......1.1.....1.1........1..1"
    ".............1...00.....0..0.."
    ".1...1..0..0......0.....0.1..."
    "......11...0...0....0....0...."
    "0.1.1....1...0...00..1.00..0..";
  const ToolRun run = RunTool({"--board", puzzle, "--reduce", "--vl", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err.find("Timeout"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("ReduceBoard: I have left"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// The clock is read once every so much work, whatever the depth: quick
// questions never read it, long ones stop within their limit.
TEST(Learner, WorkReadsTheClockAtABoundedInterval) {
  const std::int64_t longAgo = WallClockNanos() - Second;
  engine::SearchControl expired(Deadline{1, longAgo}), unlimited(Deadline{0, longAgo});
  engine::WorkClock clock, free;
  for (std::uint64_t unit = 1; unit < engine::WorkClock::kWorkPerClockRead; ++unit) {
    ASSERT_FALSE(clock.spend(expired)) << unit;
    ASSERT_FALSE(free.spend(unlimited));
  }
  EXPECT_TRUE(clock.spend(expired));
  EXPECT_EQ(expired.reason(), engine::StopReason::Timeout);
  EXPECT_FALSE(free.spend(unlimited));

  // A long search under a spent limit stops (the smallest solution of an
  // empty board asks a question a cell).
  engine::SearchControl spent(Deadline{1, longAgo});
  EXPECT_EQ(engine::learn::findSmallest(New(40), spent), std::nullopt);
  EXPECT_EQ(spent.reason(), engine::StopReason::Timeout);
  // A quick one never reads it.
  engine::SearchControl quick(Deadline{1, longAgo});
  EXPECT_NE(engine::learn::findSmallest(FromString("0110" + std::string(12, '.')), quick), std::nullopt);
}

}  // namespace
