// zerone-maker with the other rule sets: made puzzles and their lines,
// grades and hints of such boards, and the options' errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_tool.h"
#include "zerone/grade.h"
#include "zerone/rule_break.h"
#include "zerone/board.h"
#include "zerone/board_forms.h"

namespace {

// Splits at each newline and drops the newline itself. Text that ends in a newline gives no empty
// last element, so three JSON lines count as 3, and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The string value of a field of a JSON line.
std::string Field(const std::string& line, const std::string& name) {
  // The search includes the opening quote of the value, so only string fields match: "side":6 is
  // not found and gives the empty string.
  const std::size_t at = line.find("\"" + name + "\":\"");
  if (at == std::string::npos) return "";
  // Skips the name, its two quotes, the colon and the value's opening quote: for board that is 5 +
  // 4 = 9 characters. The value then runs to the next quote, so it must hold no escaped quote.
  const std::size_t from = at + name.size() + 4;
  return line.substr(from, line.find('"', from) - from);
}

TEST(MakerRules, TangoLinesCarryTheirRulesSignsAndWholeBoard) {
  const ToolRun run = RunMaker({"make", "--rules", "tango", "--side", "6", "--grade", "easy", "--count", "3", "--seed", "5",
                                "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Fatal on a mismatch, because lines[1] is read after the loop.
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    // Position 0 pins the start of the line, so the order of these keys is checked as well as
    // their values.
    EXPECT_EQ(line.find("{\"index\":" + std::to_string(k) +
                        ",\"width\":6,\"height\":6,\"side\":6,\"rules\":\"tango\",\"distinct\":false,\"grade\":\"easy\""),
              0u)
        << line;
    // The one-line form is the whole puzzle: its cells are the line's, and
    // its signs the equal and opposite lists.
    auto [board, err] = zerone::ReadBoard(Field(line, "board"));
    // Fatal, since the board is dereferenced from here on.
    ASSERT_TRUE(board) << line;
    EXPECT_EQ(zerone::CellsText(*board), Field(line, "puzzle"));
    // Both lists are rebuilt as JSON text in the order signs() gives, so the line must list its
    // signs in that same order.
    std::string equal = "\"equal\":[", opposite = "\"opposite\":[";
    for (const zerone::Sign& sign : board->signs()) {
      std::string& list = sign.kind == zerone::SignKind::Equal ? equal : opposite;
      // A list that still ends in its opening bracket has no pair yet and takes no comma; after a
      // pair it ends in a closing bracket, and the next one needs a comma.
      if (list.back() != '[') list += ',';
      list += '[';
      list += zerone::PositionText(sign.first);
      list += ',';
      list += zerone::PositionText(sign.second);
      list += ']';
    }
    // The closing bracket is added only here, so a line with further pairs after the expected ones
    // does not match.
    EXPECT_NE(line.find(equal + "]"), std::string::npos) << line;
    EXPECT_NE(line.find(opposite + "]"), std::string::npos) << line;
    // Without this, a puzzle with no signs would pass on two empty lists.
    EXPECT_FALSE(board->signs().empty());
    // grade gives the same solution, and a hint a step that reads the board.
    const ToolRun graded = RunMaker({"grade", "--json", Field(line, "board")});
    EXPECT_EQ(Field(graded.out, "solution"), Field(line, "solution"));
    EXPECT_NE(graded.out.find("\"grade\":\"easy\""), std::string::npos);
    // Steps that read a sign name it.
    const ToolRun steps = RunMaker({"grade", "--json", "--steps", Field(line, "board")});
    EXPECT_NE(steps.out.find("{\"technique\":\"sign\",\"cell\":"), std::string::npos) << steps.out;
    EXPECT_NE(steps.out.find(",\"signs\":[[["), std::string::npos) << steps.out;
    const ToolRun hint = RunMaker({"hint", "--puzzle", Field(line, "board")});
    EXPECT_EQ(hint.status, 0) << hint.err;
    EXPECT_NE(hint.out.find(" takes "), std::string::npos) << hint.out;
  }
  // The same seed, the same puzzle alone from its puzzle seed.
  const ToolRun alone = RunMaker({"make", "--rules", "tango", "--side", "6", "--grade", "easy", "--puzzle-seed",
                                  Field(lines[1], "puzzle_seed"), "--json"});
  // Only the board is compared: the puzzle was second in its run and is made here by itself.
  EXPECT_EQ(Field(alone.out, "board"), Field(lines[1], "board"));
}

TEST(MakerRules, RectanglesAsGridsStringsAndUnrulyIds) {
  const ToolRun grid = RunMaker({"make", "--rules", "repeat", "--width", "8", "--height", "6", "--grade", "medium",
                                 "--seed", "3"});
  ASSERT_EQ(grid.status, 0) << grid.err;
  EXPECT_EQ(grid.out.find("puzzle 0: medium (level 3), 8x6 repeat, "), 0u) << grid.out;
  // The grid reads back, from standard input, as the puzzle.
  const std::string puzzleGrid = grid.out.substr(grid.out.find('\n') + 1, grid.out.find("solution:") - grid.out.find('\n') - 1);
  // The text passed in starts after the heading line and stops before "solution:", so grade sees
  // the puzzle's rows and not the answer.
  const ToolRun graded = RunMaker({"grade"}, puzzleGrid);
  EXPECT_EQ(graded.status, 0) << graded.err;
  EXPECT_NE(graded.out.find("repeat:8x6:"), std::string::npos);
  EXPECT_NE(graded.out.find(": medium (level 3 of 6)"), std::string::npos) << graded.out;

  const ToolRun ids = RunMaker({"make", "--width", "10", "--height", "8", "--grade", "easy", "--count", "4", "--seed", "3",
                                "--format", "unruly"});
  ASSERT_EQ(ids.status, 0) << ids.err;
  for (const std::string& id : Lines(ids.out)) {
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(id.rfind("10x8u:", 0), 0u) << id;
    auto [board, err] = zerone::ReadBoard(id);
    ASSERT_TRUE(board);
    // No --rules was given, and the boards come back with distinct lines; the u after the size in
    // the id goes with that.
    EXPECT_TRUE(board->distinct());
    EXPECT_EQ(zerone::GradeBoard(*board).first->level, 2);
  }
}

TEST(MakerRules, OptionErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
    int status;
  };
  // Status 2 marks options that are wrong or clash, status 1 a well-formed request for a size that
  // cannot be graded, here because height 7 is odd.
  const std::vector<Case> cases = {
      {{"--rules", "sudoku", "--side", "6"}, "--rules takes classic, repeat or tango", 2},
      {{"--width", "8", "--side", "6"}, "--side goes without --width and --height", 2},
      {{"--width", "8"}, "--width and --height go together", 2},
      {{"--rules", "tango", "--side", "6", "--format", "unruly"},
       "--format unruly does not go with --rules tango: Unruly has no signs", 2},
      {{"--width", "8", "--height", "7"}, "8x7: graded puzzles take even sides from 4 to 64", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"make", "--grade", "easy"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun run = RunMaker(args);
    EXPECT_EQ(run.status, c.status) << c.err;
    // Each message is looked for as a part of standard error, so the text around it is left open.
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(MakerRules, CountTakesEveryRuleSet) {
  // The 4x4 grids whose lines may repeat: the 72 classic ones and 18 that repeat a line.
  EXPECT_EQ(RunMaker({"count", "repeat:4x4:" + std::string(16, '.')}).out, "90\n");
  // This id has no u after its size, so lines may repeat and the JSON names the board as repeat.
  // It gives width and height, the board not being square.
  const ToolRun json = RunMaker({"count", "--json", "8x6:Azva"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.find("{\"width\":8,\"height\":6,\"board\":\"repeat:8x6:1"), 0u) << json.out;
  // The same board is counted above without --shard, so the refusal comes from the option and not
  // from the board.
  const ToolRun sharded = RunMaker({"count", "8x6:Azva", "--shard", "0/2"});
  EXPECT_EQ(sharded.status, 2);
  EXPECT_NE(sharded.err.find("--shard takes classic square boards"), std::string::npos);
}

TEST(MakerRules, GradeNamesABrokenSign) {
  // The givens already break the sign: row 0 starts .01., so column 1 holds 0 and column 2 holds 1
  // while = asks for equal digits. grade reports this as its result, hence status 0.
  const ToolRun run = RunMaker({"grade", "--json", "tango:4x4:.01.............:0,1=0,2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"rule\":\"sign\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[0,1] and [0,2] are joined by =, but hold 0 and 1."), std::string::npos) << run.out;
}

}  // namespace
