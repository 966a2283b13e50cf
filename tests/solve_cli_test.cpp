// End to end: the solving modes, --simple, the default search and --all.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "run_tool.h"

namespace {

// This board is already solved: four full rows with two of each digit, all rows and columns
// distinct.
const char* const kComplete = "1001011010100101";
const std::string kCompleteGrid = "\n1 0 0 1 \n0 1 1 0 \n1 0 1 0 \n0 1 0 1 \n";
const char* const kPuzzle = "1.0...........10";  // ten solutions; deduction alone sets nothing
const std::string kPuzzleGrid = "\n1 . 0 . \n. . . . \n. . . . \n. . 1 0 \n";
const std::string kPuzzleSolutionGrid = "\n1 0 0 1 \n0 0 1 1 \n1 1 0 0 \n0 1 1 0 \n";
const char* const kTwoSolutions = "1...01101...0101";
const char* const kBroken = "111.............";
const char* const kNoSolution = ".......0..01..001101..1.........1..0";  // passes deduction

// The output's lines as a set, so tests can ignore the order in which solutions arrive. Repeated
// lines collapse into one entry, and blank lines become a single "".
std::set<std::string> lines(const std::string& text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.insert(line);
  return out;
}

TEST(SimpleMode, CompleteBoard) {
  ToolRun run = RunTool({"--simple", "--board", kComplete, "--out"});
  // The grid appears twice, once as given and once after deduction, although deduction had nothing
  // to set.
  EXPECT_EQ(run.out, kCompleteGrid + "\n" + kCompleteGrid + "\n" + kComplete + "\n");
  EXPECT_EQ(StripLogPrefixes(run.err), "The zerone is correct and complete.\n");
  EXPECT_EQ(run.status, 0);
}

// Row 0 is "00..": a 0 in column 2 would make a run of three, and a 0 in column 3 a third zero
// where two are allowed, so both become 1. No later cell is forced. With --all also given,
// --simple still decides the mode: no solution count is logged.
TEST(SimpleMode, StuckBoardPrintsWhatDeductionLeft) {
  ToolRun run = RunTool({"--board", "00" + std::string(14, '.'), "--simple", "--out", "--all"});
  EXPECT_EQ(run.out, "\n0 0 . . \n. . . . \n. . . . \n. . . . \n\n"
                     "\n0 0 1 1 \n. . . . \n. . . . \n. . . . \n\n"
                     "0011............\n");
  EXPECT_EQ(StripLogPrefixes(run.err), "The zerone could not be completed using trivial methods.\n");
  EXPECT_EQ(run.status, 2);
}

TEST(SimpleMode, BrokenBoard) {
  ToolRun run = RunTool({"--simple", "--board", kBroken, "--out"});
  // A rule violation ends the mode after the first grid: neither a second grid nor the --out
  // string follows.
  EXPECT_EQ(run.out, "\n1 1 1 . \n. . . . \n. . . . \n. . . . \n\n");
  EXPECT_EQ(StripLogPrefixes(run.err), "the zerone looks wrong: line 0: 3+ same values 1\n");
  EXPECT_EQ(run.status, 1);
}

TEST(SimpleMode, TracesEveryDeducedCellAtVerbosityFour) {
  ToolRun run = RunTool({"--simple", "--board", "00" + std::string(14, '.'), "--vl", "4"});
  EXPECT_EQ(StripLogPrefixes(run.err),
            "Trivial: Setting [0,2] to 1\n"
            "Trivial: Setting [0,3] to 1\n"
            "Trivial resolution - ongoing\n"
            "Trivial resolution - stuck\n"
            "The zerone could not be completed using trivial methods.\n");
  const std::string afterPass = "\n0 0 1 1 \n. . . . \n. . . . \n. . . . \n\n";
  // The first pass sets two cells and prints the board; the second finds nothing and reports
  // stuck. The last grid is the mode's own closing print, hence the repeated text.
  EXPECT_EQ(run.out, "\n0 0 . . \n. . . . \n. . . . \n. . . . \n\n" + afterPass + afterPass);
  EXPECT_EQ(run.status, 2);
}

// The default search stops at one solution and returns 0 even though the puzzle has ten. The exact
// grid is compared, so a change in the order of guesses can fail this test.
TEST(SearchMode, OneSolution) {
  ToolRun run = RunTool({"--board", kPuzzle, "--out"});
  EXPECT_EQ(run.out, kPuzzleGrid + "\n" + kPuzzleSolutionGrid + "\n" + "1001001111000110\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// At verbosity 2 the broken board is reported twice, first by the deduction step and then as the
// final error. The last case passes deduction and fails only once the search has tried both digits
// of a cell.
TEST(SearchMode, FailuresAndTheirLogLines) {
  struct Case {
    const char* comment;
    std::vector<std::string> args;
    std::string log;
  } cases[] = {
      {"broken board", {"--board", kBroken}, "the zerone looks wrong: line 0: 3+ same values 1\n"},
      {"broken board, verbose",
       {"--board", kBroken, "--vl", "2"},
       "Trivial resolution failed: the zerone looks wrong: line 0: 3+ same values 1\n"
       "the zerone looks wrong: line 0: 3+ same values 1\n"},
      {"both values fail at level 0", {"--board", kNoSolution, "--x-sl", "1"}, "dead end\n"},
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool(c.args);
    EXPECT_EQ(StripLogPrefixes(run.err), c.log) << c.comment;
    EXPECT_EQ(run.status, 1) << c.comment;
  }
  ToolRun run = RunTool({"--board", kNoSolution, "--vl", "1"});
  EXPECT_EQ(run.status, 1);
  // rfind from position 0 can match only at the start, so this checks the prefix and leaves open
  // which violation is reported.
  EXPECT_EQ(StripLogPrefixes(run.err).rfind("the zerone looks wrong: ", 0), 0u) << run.err;
}

TEST(SearchMode, TimeLimit) {
  const std::string empty64(64 * 64, '.');
  ToolRun run = RunTool({"--board", empty64, "--x-timeout", "100ms"});
  EXPECT_EQ(StripLogPrefixes(run.err), "timeout\n");
  EXPECT_EQ(run.status, 1);

  // With --all, running out of time still ends in a count. How many grids are found in 100ms
  // depends on the machine, so the statuses for one (0), none (2) and several (3) all pass.
  run = RunTool({"--board", empty64, "--x-timeout", "100ms", "--all", "--out"});
  const std::string log = StripLogPrefixes(run.err);
  EXPECT_NE(log.find(" solution(s) found.\n"), std::string::npos) << log;
  EXPECT_TRUE(run.status == 0 || run.status == 2 || run.status == 3);
}

// Rows 0 and 2 both start with 1, and column 1 already has its two 1s, so they must be 1001 and
// 1010 in either order. That gives two solutions, accepted in whichever order they are printed.
TEST(AllMode, TwoSolutions) {
  ToolRun run = RunTool({"--board", kTwoSolutions, "--all"});
  const std::string first = "\n1 . . . \n0 1 1 0 \n1 . . . \n0 1 0 1 \n\n";
  const std::string a = "\n1 0 0 1 \n0 1 1 0 \n1 0 1 0 \n0 1 0 1 \n\n";
  const std::string b = "\n1 0 1 0 \n0 1 1 0 \n1 0 0 1 \n0 1 0 1 \n\n";
  EXPECT_TRUE(run.out == first + a + b || run.out == first + b + a) << run.out;
  EXPECT_EQ(StripLogPrefixes(run.err), "2 solution(s) found.\n");
  EXPECT_EQ(run.status, 3);

  run = RunTool({"--board", kTwoSolutions, "--all", "--out"});
  EXPECT_EQ(run.out.substr(0, first.size()), first);
  // With --out the solutions come as strings instead of grids, with no blank line between them,
  // since "" is not in the expected set.
  EXPECT_EQ(lines(run.out.substr(first.size())), (std::set<std::string>{"1001011010100101", "1010011010010101"}));
  EXPECT_EQ(run.status, 3);
}

TEST(AllMode, OneSolutionAndNone) {
  // The only gap is [3,0]; its row ".101" already has two 1s, so deduction alone completes the
  // board.
  ToolRun run = RunTool({"--board", "100101101010.101", "--all", "--out", "--vl", "2"});
  EXPECT_EQ(run.out, "\n1 0 0 1 \n0 1 1 0 \n1 0 1 0 \n. 1 0 1 \n\n1001011010100101\n");
  EXPECT_EQ(StripLogPrefixes(run.err), "{0} The zerone is correct and complete.\n1 solution(s) found.\n");
  EXPECT_EQ(run.status, 0);

  // One board fails in deduction, the other only in the search; both must end in the same message
  // and status.
  for (const char* board : {kBroken, kNoSolution}) {
    run = RunTool({"--board", board, "--all"});
    EXPECT_TRUE(run.out.ends_with("\n\nNo solution found.\n")) << run.out;
    EXPECT_EQ(StripLogPrefixes(run.err), "0 solution(s) found.\n");
    EXPECT_EQ(run.status, 2);
  }
}

TEST(AllMode, EveryGridOfSideSix) {
  ToolRun run = RunTool({"--board", std::string(36, '.'), "--all", "--out", "--x-sl", "2"});
  std::set<std::string> grids = lines(run.out);
  grids.erase("");
  // The six identical rows of the empty starting grid are one entry in the set, so a single erase
  // removes them.
  grids.erase(". . . . . . ");
  EXPECT_EQ(grids.size(), 4140u);  // every valid 6x6 grid, as brute force counts them in the library tests
  // The set counts distinct grids and the log counts reported ones; equal numbers show that no
  // grid was delivered twice.
  EXPECT_EQ(StripLogPrefixes(run.err), "4140 solution(s) found.\n");
  EXPECT_EQ(run.status, 3);
}

}  // namespace
