// End to end: --new and --reduce.
#include <gtest/gtest.h>

#include <sstream>

#include "boards.h"
#include "reference/reference.h"
#include "run_tool.h"
#include "sanitized.h"

namespace {

// The last line of standard output: the string form with --out.
std::string lastLine(const std::string& out) {
  // Trailing newlines are skipped first, so the backward search finds the newline before the last
  // text. Without such a newline start is npos and start + 1 wraps to 0: "1001\n" gives end 3 and
  // the result "1001". Empty output gives an empty string.
  const size_t end = out.find_last_not_of('\n');
  const size_t start = out.rfind('\n', end);
  return out.substr(start + 1, end - start);
}

// The first printout followed by the string form, and nothing else.
void expectPrintoutAndString(const ToolRun& run, int side) {
  const std::string text = lastLine(run.out);
  // The size is settled first because the loops below index text by it. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_EQ(text.size(), static_cast<size_t>(side * side)) << run.out;
  std::string grid = "\n";
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) grid += text[i * side + j] == '.' ? ". " : std::string(1, text[i * side + j]) + " ";
    grid += "\n";
  }
  EXPECT_EQ(run.out, grid + "\n" + text + "\n");
}

TEST(NewMode, EveryPuzzleHasExactlyOneSolution) {
  // Under a sanitizer, the sides the brute force checks.
  const int largest = testing_scale::Scaled(12, 8);
  for (const char* workers : {"1", "4"}) {
    for (int side = 4; side <= largest; side += 2) {
      ToolRun run = RunTool({"--new", std::to_string(side), "--workers", workers, "--out"});
      ASSERT_EQ(run.status, 0) << run.err;
      expectPrintoutAndString(run, side);
      // The brute force serves up to side 8; a rare puzzle of side 10 or 12
      // keeps it busy for many minutes. Beyond, the library's count, which
      // is checked against it on thousands of random boards.
      const zerone::Zerone puzzle = FromString(lastLine(run.out));
      // A cap of 2 is enough to tell a unique puzzle from an ambiguous one without counting
      // further.
      const std::int64_t count = side <= 8 ? reference::CountSolutions(puzzle, 2) : puzzle.CountSolutions(2, 0).first;
      EXPECT_EQ(count, 1) << run.out;
      EXPECT_EQ(run.err, "");
    }
  }
}

// A refused side, worker count or ratio must leave standard output empty, even where --board
// supplies a grid, as in the last case. 0x80000000 is 2^31, which is negative as a signed 32-bit
// value.
TEST(NewMode, NoBoardFromTheBuilders) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--new", "7"},
                                        {"--new", "2"},
                                        {"--new", "1000000"},
                                        {"--new", "0x80000000"},
                                        {"--new", "8", "--workers", "0"},
                                        {"--new", "8", "--x-new-min-ratio", "70", "--workers", "3"},
                                        {"--new", "8", "--x-new-min-ratio", "100", "--x-new-max-ratio", "100"},
                                        {"--board", "1..0", "--new", "5", "--vl", "1"}}) {
    ToolRun run = RunTool(args);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(StripLogPrefixes(run.err), "Could not create zerone board.\n") << args[1];
    EXPECT_EQ(run.status, 255);
  }
}

TEST(NewMode, SettingsLinesAndWorkerLabels) {
  ToolRun run = RunTool({"--new", "8", "--workers", "4", "--vl", "2"});
  ASSERT_EQ(run.status, 0);
  const std::string log = StripLogPrefixes(run.err);
  EXPECT_TRUE(log.starts_with("buildBoardTimeout:   5m0s\n"
                              "reduceBoardTimeout:  20m0s\n"
                              "Free cell min ratio: 55\n"
                              "Free cell max ratio: 62\n"))
      << log;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("NewRandomZerone:") == std::string::npos && line.find("ReduceBoard:") == std::string::npos) continue;
    // Four workers carry the labels 0 to 3. The indexes are in range because a line that gets here
    // contains one of the two names above.
    EXPECT_TRUE(line[0] == '[' && line[1] >= '0' && line[1] <= '3' && line[2] == ']') << line;
  }
}

// The side given to --new decides what is printed, whatever --board holds. 4294967302 is 2^32 + 6,
// so its low 32 bits give 6. In the case with --reduce and --all, the exact comparison in
// expectPrintoutAndString would fail if a later mode printed anything.
TEST(NewMode, ReplacesTheGivenBoardAndSkipsLaterModes) {
  struct Case {
    const char* comment;
    std::vector<std::string> args;
    int side;
  } cases[] = {
      {"hexadecimal side", {"--new=0x8", "--out"}, 8},
      {"octal side", {"--new", "010", "--out"}, 8},
      {"low 32 bits of the side", {"--new=4294967302", "--out"}, 6},
      {"a valid board is ignored", {"--board", "1001011010100101", "--new", "6", "--out", "--reduce", "--all"}, 6},
      {"a refused board is reported first", {"--board", "10", "--new", "6", "--out"}, 6},
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.status, 0) << c.comment;
    expectPrintoutAndString(run, c.side);
    EXPECT_EQ(StripLogPrefixes(run.err), std::string(c.side == 6 && c.args[1] == "10" ? "Error: bad string length\n" : ""))
        << c.comment;
  }
}

// The exact comparison of the output also catches a second board printed by another worker, so a
// run must yield one result however its eight workers finish.
TEST(NewMode, ManyWorkersManyRunsInARow) {
  for (int run = 0; run < 25; ++run) {
    ToolRun result = RunTool({"--new", "8", "--workers", "8", "--out", "--vl", "1"}, 60);
    ASSERT_EQ(result.status, 0) << result.err;
    expectPrintoutAndString(result, 8);
  }
}

TEST(ReduceMode, ThinsToAUniquePuzzle) {
  for (const char* board : {"1...01101...0101", "1.0...........10", "100101101010.101", "0..1..........0..1...0.......0.0...."}) {
    for (bool simple : {false, true}) {
      std::vector<std::string> args = {"--board", board, "--reduce", "--out"};
      if (simple) args.push_back("--simple");
      ToolRun run = RunTool(args);
      ASSERT_EQ(run.status, 0) << run.err;
      const std::string reduced = lastLine(run.out);
      const std::set<std::string> given = reference::AllSolutions(FromString(board));
      const std::set<std::string> solutions = reference::AllSolutions(FromString(reduced));
      ASSERT_EQ(solutions.size(), 1u) << reduced;
      // The remaining solution has to be one of the given board's. The digits themselves are not
      // compared, so a reduced board may hold digits that the given one left empty.
      EXPECT_TRUE(given.count(*solutions.begin())) << reduced;
      // With --simple, the tool must also be able to solve the result under --simple. A full grid
      // is left out of this check.
      if (simple && reduced.find('.') != std::string::npos) {
        EXPECT_EQ(RunTool({"--board", reduced, "--simple"}).status, 0) << reduced;
      }
    }
  }
}

TEST(ReduceMode, LogLinesAndFailure) {
  // The log writes the parsed duration, not the option's text, so "90s" comes back as "1m30s".
  ToolRun run = RunTool({"--board", "1001011010100101", "--reduce", "--vl", "2", "--x-reduce-timeout", "90s"});
  EXPECT_TRUE(StripLogPrefixes(run.err).starts_with("buildBoardTimeout:   5m0s\n"
                                                    "reduceBoardTimeout:  1m30s\n"
                                                    "[0]ReduceBoard: Checking for all grid solutions...\n"));
  EXPECT_EQ(run.status, 0);

  // Three equal digits in row 0 break the rules, so the board is printed as given, the reason goes
  // to standard error and the status is 1, unlike the 255 of a failed --new.
  run = RunTool({"--board", "111.............", "--reduce"});
  EXPECT_EQ(StripLogPrefixes(run.err), "the zerone looks wrong: line 0: 3+ same values 1\n");
  EXPECT_EQ(run.out, "\n1 1 1 . \n. . . . \n. . . . \n. . . . \n\n");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
