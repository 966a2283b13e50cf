// End to end: zerone-maker's commands, their JSON, help and error lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "boards.h"
#include "run_tool.h"
#include "text_match.h"
#include "zerone/grade.h"

namespace {

// A 4 by 4 board, 16 characters read row by row, with more than one solution.
const char* const kSeveral = "1.0...........10";
const char* const kBroken = "111.............";

// The newlines are dropped, and one at the end of the text adds no empty last entry, so the size
// is the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A puzzle of the level from the library, to compare the program against.
SquarePuzzle made(int side, int level, std::uint64_t seed) {
  auto [puzzle, err] = MakeSquare(side, level, seed);
  EXPECT_EQ(err, nullptr);
  return *puzzle;
}

TEST(MakerGrade, JsonForArgumentsAndPlainTextFromStandardInput) {
  const SquarePuzzle unique = made(8, 4, 5);
  const std::string puzzle = unique.puzzle.ToString();
  // The count of solutions stops at two: kSeveral has ten, yet reports 2, which therefore means
  // "more than one". Such a board gets no solution field.
  ToolRun run = RunMaker({"grade", "--json", puzzle, kSeveral});
  // The solution, for a board that has exactly one.
  EXPECT_EQ(run.out, "{\"board\":\"" + puzzle + "\",\"grade\":\"hard\",\"level\":4,\"guessing\":false,\"solutions\":1," +
                         "\"solution\":\"" + unique.solution.ToString() + "\"}\n" +
                         "{\"board\":\"" + kSeveral +
                         "\",\"grade\":\"guessing\",\"level\":6,\"guessing\":true,\"solutions\":2}\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);

  // The empty line is skipped and the carriage return dropped before the board is read. A broken
  // board is a result like any other here, so the status stays 0.
  run = RunMaker({"grade"}, puzzle + "\n\n" + kBroken + "\r\n");
  EXPECT_EQ(run.out, puzzle + ": hard (level 4 of 6)\n" + kBroken + ": breaks a rule: Row 0 holds three 1s in a row: [0,0], [0,1] and [0,2].\n");
  EXPECT_EQ(run.status, 0);
}

TEST(MakerGrade, StepsFollowTheLadder) {
  ToolRun run = RunMaker({"grade", "--steps", "0101.0..........."});  // 17 cells: not a board
  EXPECT_EQ(run.status, 1);
  // A side of 6: 4 + 32 = 36 cells, with 1s at [0,0] and [0,1], so the first step on the ladder is
  // the pair that forces a 0 at [0,2].
  run = RunMaker({"grade", "--steps", "11.." + std::string(32, '.')});
  const std::vector<std::string> out = lines(run.out);
  // The first line is the grade and the steps follow from the second, so out[1] needs at least two
  // lines.
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[1], "    1. pair     [0,0] and [0,1] hold 1, so [0,2] takes 0: three 1s in a row are not allowed.");
  run = RunMaker({"grade", "--steps", "--json", "11.." + std::string(32, '.')});
  EXPECT_NE(run.out.find("\"steps\":[{\"technique\":\"pair\",\"cell\":[0,2],\"digit\":0,\"because\":[[0,0],[0,1]],\"row\":0}"),
            std::string::npos)
      << run.out;
}

TEST(MakerGrade, BadBoardsGetALineEachAndAFailingStatus) {
  // The three characters of "10x" are refused for their length before the x is looked at. 4356 is
  // 66 times 66, a proper square that is past the largest side graded. The good board ahead of
  // them is still graded, and lines are counted from 1.
  ToolRun run = RunMaker({"grade"}, std::string(kSeveral) + "\n10x\n" + std::string(4356, '.') + "\n");
  EXPECT_EQ(lines(run.out).size(), 1u);
  EXPECT_EQ(run.err,
            "zerone-maker grade: line 2: bad string length\n"
            "zerone-maker grade: line 3: grading takes sides up to 64\n");
  EXPECT_EQ(run.status, 1);
  // This one has the right 16 characters, so the check gets as far as the x. Boards given as
  // arguments are named by argument rather than by line.
  run = RunMaker({"grade", "1.0x..........10"});
  EXPECT_EQ(run.err, "zerone-maker grade: argument 1: invalid char in string\n");
  EXPECT_EQ(run.status, 1);
}

TEST(MakerGrade, Scale) {
  ToolRun run = RunMaker({"grade", "--scale"});
  const std::vector<std::string> plain = lines(run.out);
  ASSERT_EQ(plain.size(), 6u);
  // Searching backwards from position 0 can only match at the start of the line, so this tests a
  // prefix.
  EXPECT_EQ(plain[0].rfind("1 beginner: ", 0), 0u);
  EXPECT_EQ(plain[1].rfind("2 easy: ", 0), 0u);
  EXPECT_EQ(plain[5].rfind("6 guessing: ", 0), 0u);
  run = RunMaker({"grade", "--scale", "--json"});
  const std::string shape = R"(\{"level":[1-6],"grade":"[a-z]+","guessing":(true|false),"needs":"[^"]+"\})";
  for (const std::string& line : lines(run.out)) EXPECT_TRUE(FullMatch(line, shape)) << line;
  EXPECT_NE(run.out.find("{\"level\":6,\"grade\":\"guessing\",\"guessing\":true"), std::string::npos);
}

TEST(MakerHint, EveryKindAsJson) {
  const SquarePuzzle p = made(6, 2, 9);
  const std::string puzzle = p.puzzle.ToString(), solution = p.solution.ToString();
  ToolRun run = RunMaker({"hint", "--puzzle", puzzle, "--json"});
  // One digit for each coordinate is enough, since a side of 6 has rows and columns 0 to 5. The
  // pattern leaves the technique and the cell open and fixes only the fields and their order.
  const std::string step(
      R"re(\{"kind":"step","technique":"[a-z]+","cell":\[\d,\d\],"digit":[01],"because":\[(\[\d,\d\],?)*\],"(row|column)":\d,"text":"[^"]+"\})re");
  EXPECT_TRUE(FullMatch(lines(run.out).at(0), step)) << run.out;
  EXPECT_EQ(run.status, 0);

  // A wrong digit in the first empty cell.
  std::string board = puzzle;
  const std::size_t k = board.find('.');
  // The opposite of the solution's digit, so the cell is certain to be a mistake whatever puzzle
  // the seed gives.
  board[k] = solution[k] == '0' ? '1' : '0';
  run = RunMaker({"hint", "--puzzle", puzzle, "--board", board, "--json"});
  // Cells are numbered row by row, so with a side of 6 cell 8 is row 8 / 6 = 1 and column 8 % 6 =
  // 2.
  const std::string cell = zerone::PositionText({static_cast<int>(k / 6), static_cast<int>(k % 6)});
  EXPECT_EQ(run.out, "{\"kind\":\"mistake\",\"cells\":[" + cell + "],\"text\":\"Check " + cell +
                         ": this digit differs from the solution.\"}\n");

  run = RunMaker({"hint", "--puzzle", puzzle, "--board", solution, "--json"});
  EXPECT_EQ(run.out, "{\"kind\":\"solved\",\"text\":\"Solved.\"}\n");
  run = RunMaker({"hint", "--puzzle", kSeveral, "--json"});
  EXPECT_EQ(run.out, "{\"kind\":\"several-solutions\",\"text\":\"The puzzle has several solutions.\"}\n");
  // Without a single solution there is nothing to hint towards, and status 3 tells this apart from
  // bad input (1) and bad usage (2).
  EXPECT_EQ(run.status, 3);
  // Row 3 must be 1100 and row 2 must be 1010. Column 0 then has its two 1s, which makes row 0
  // 0110. Columns 1 and 2 now both need a 0 in row 1, which already starts with 0, and that gives
  // three 0s in a row.
  run = RunMaker({"hint", "--puzzle", "..100....0.0110."});  // keeps every rule, yet no grid completes it
  EXPECT_EQ(run.out, "The puzzle has no solution.\n");
  EXPECT_EQ(run.status, 3);
}

// A board that breaks a rule is told which rule, in which line, at which
// cells: by grade (no level), by hint for a broken puzzle (status 3), and
// beside the mistakes of a board in progress whose digits break one.
TEST(MakerBroken, WhichRuleWhereAndWhichCells) {
  // The first two boards also hold three equal digits in a line of four, yet are reported as three
  // in a row, so that rule comes before too-many. In 1.11 the three 1s are not adjacent, which
  // leaves too-many. In the last board both rows are balanced and only their being equal is wrong.
  const struct {
    std::string board, json;
  } cases[] = {
      {"111.............",
       R"({"rule":"three-in-a-row","row":0,"digit":1,"cells":[[0,0],[0,1],[0,2]],"text":"Row 0 holds three 1s in a row: [0,0], [0,1] and [0,2]."})"},
      {"0...0...0.......",
       R"({"rule":"three-in-a-row","column":0,"digit":0,"cells":[[0,0],[1,0],[2,0]],"text":"Column 0 holds three 0s in a row: [0,0], [1,0] and [2,0]."})"},
      {"1.11............",
       R"({"rule":"too-many","row":0,"digit":1,"cells":[[0,0],[0,2],[0,3]],"text":"Row 0 holds more than half its cells of 1: [0,0], [0,2] and [0,3]."})"},
      {"10101010........",
       R"({"rule":"equal-lines","row":1,"repeats":0,"cells":[[1,0],[1,1],[1,2],[1,3]],"text":"Row 1 repeats row 0."})"},
  };
  for (const auto& c : cases) {
    ToolRun run = RunMaker({"grade", "--json", c.board});
    EXPECT_EQ(run.out, "{\"board\":\"" + c.board + "\",\"broken\":" + c.json + ",\"solutions\":0}\n");
    EXPECT_EQ(run.status, 0);
    run = RunMaker({"hint", "--puzzle", c.board, "--json"});
    // Only the start is compared because the hint carries more after the broken rule. The rule's
    // own JSON must be the same as the one grade writes.
    EXPECT_TRUE(run.out.starts_with("{\"kind\":\"broken\",\"broken\":" + c.json)) << run.out;
    EXPECT_EQ(run.status, 3);
  }
  ToolRun run = RunMaker({"grade", "111............."});
  EXPECT_EQ(run.out, "111.............: breaks a rule: Row 0 holds three 1s in a row: [0,0], [0,1] and [0,2].\n");
  // A unique puzzle, and the person's digits making three 1s in row 0.
  const std::string puzzle = ".1...1.........1.0....101.1.....00..";
  // The 1 at [0,1] is a given, so only [0,0] and [0,2] are listed as mistakes, while the rule
  // names all three cells. The puzzle itself is sound, so this counts as a hint and the status is
  // 0.
  run = RunMaker({"hint", "--puzzle", puzzle, "--board", "111" + puzzle.substr(3)});
  EXPECT_EQ(run.out, "Check [0,0] [0,2]: these digits differ from the solution. Row 0 holds three 1s in a row: "
                     "[0,0], [0,1] and [0,2].\n");
  EXPECT_EQ(run.status, 0);
}

TEST(MakerHint, BadInput) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
    int status;
  } cases[] = {
      {{"hint", "--puzzle", "1.0..."}, "zerone-maker hint: puzzle: bad string length\n", 1},
      {{"hint", "--puzzle", kSeveral, "--board", std::string(36, '.')},
       "zerone-maker hint: the puzzle and the board differ in size\n", 1},
      {{"hint"}, "zerone-maker hint: --puzzle is required\nSee 'zerone-maker hint --help'.\n", 2},
      {{"hint", "--puzzle"}, "zerone-maker hint: --puzzle needs a value\nSee 'zerone-maker hint --help'.\n", 2},
  };
  for (const Case& c : cases) {
    ToolRun run = RunMaker(c.args);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

TEST(MakerMake, JsonPuzzlesAreTheLibrarysFromTheSeed) {
  ToolRun run = RunMaker({"make", "--side", "8", "--grade", "medium", "--count", "2", "--seed", "42", "--json"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 2u);
  for (std::uint64_t index = 0; index < 2; ++index) {
    // Each puzzle comes from a seed worked out from the batch seed and its index, so it does not
    // depend on the puzzles before it. Level 3 is what the command line calls medium.
    const SquarePuzzle p = made(8, 3, zerone::PuzzleSeed(42, index));
    const std::string puzzle = p.puzzle.ToString();
    const auto givens = puzzle.size() - static_cast<std::size_t>(std::count(puzzle.begin(), puzzle.end(), '.'));
    // The batch seed is a plain number, as --seed stops at 9007199254740991, up to which a JSON
    // reader that uses doubles stays exact. The puzzle seed is a 64-bit value and goes out as a
    // string, so that such a reader cannot round it.
    EXPECT_EQ(out[index], "{\"index\":" + std::to_string(index) +
                              ",\"side\":8,\"grade\":\"medium\",\"level\":3,\"puzzle\":\"" + puzzle +
                              "\",\"solution\":\"" + p.solution.ToString() + "\",\"seed\":42,\"givens\":" +
                              std::to_string(givens) + ",\"puzzle_seed\":\"" +
                              std::to_string(zerone::PuzzleSeed(42, index)) + "\",\"solutions\":1}");
  }
  // The grade by its number; the same seed, the same first puzzle.
  ToolRun again = RunMaker({"make", "--side", "8", "--grade", "3", "--seed", "42", "--json"});
  // Without --count one puzzle is made, and it is the one at index 0.
  EXPECT_EQ(again.out, out[0] + "\n");
}

// Each puzzle of a batch again alone from its puzzle_seed, and with --steps
// the path grade --steps gives it.
TEST(MakerMake, PuzzleSeedsAndSteps) {
  const ToolRun batch = RunMaker({"make", "--side", "10", "--grade", "hard", "--count", "4", "--seed", "7", "--json", "--steps"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  for (const std::string& line : lines(batch.out)) {
    // 15 is the length of "puzzle_seed":" with its quotes, so the seed starts here and runs to the
    // next quote.
    const std::size_t at = line.find("\"puzzle_seed\":\"") + 15;
    const std::string seed = line.substr(at, line.find('"', at) - at);
    const ToolRun alone = RunMaker({"make", "--side", "10", "--grade", "hard", "--puzzle-seed", seed, "--json", "--steps"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    // The same but for its index and the batch's seed.
    const std::string tail = line.substr(line.find(",\"side\""));
    // A puzzle made alone has index 0 and no batch seed, so that field is taken out of the batch's
    // line before comparing. The leading comma in the pattern keeps puzzle_seed from matching.
    EXPECT_EQ(alone.out, "{\"index\":0" + ReplaceAll(tail, ",\"seed\":7,", ",") + "\n");
    // The key with its quotes takes 10 characters, and a side of 10 gives 100 cells.
    const std::string puzzle = line.substr(line.find("\"puzzle\":\"") + 10, 100);
    const std::string graded = RunMaker({"grade", "--json", "--steps", puzzle}).out;
    // The steps are the last field in both outputs, so the rest of the line can be compared whole.
    // The extra 1 leaves out the newline that ends grade's output; lines() has already dropped the
    // one from the batch.
    EXPECT_EQ(line.substr(line.find(",\"steps\":")), graded.substr(graded.find(",\"steps\":"), graded.size() - graded.find(",\"steps\":") - 1));
  }
  // A puzzle seed already fixes the puzzle, so giving a batch seed beside it is refused as bad
  // usage.
  EXPECT_EQ(RunMaker({"make", "--side", "10", "--grade", "hard", "--puzzle-seed", "3", "--seed", "1"}).status, 2);
}

// Unruly's game IDs out, a line a puzzle, read back as the very puzzles.
TEST(MakerMake, UnrulyGameIdsReadBackAsThePuzzles) {
  const std::vector<std::string> batch = {"make", "--side", "8", "--grade", "hard", "--count", "3", "--seed", "4"};
  std::vector<std::string> args = batch;
  args.insert(args.end(), {"--format", "unruly"});
  const ToolRun ids = RunMaker(args);
  args = batch;
  args.insert(args.end(), {"--format", "strings"});
  const ToolRun strings = RunMaker(args);
  ASSERT_EQ(ids.status, 0) << ids.err;
  const std::vector<std::string> read = lines(ids.out);
  ASSERT_EQ(read.size(), 3u);
  for (const std::string& id : read) {
    EXPECT_TRUE(id.starts_with("8x8u:")) << id;
    // The grade command reads a game ID as well as a plain board and writes the board back as
    // plain characters, which serves here as the decoder.
    const std::string graded = RunMaker({"grade", "--json", id}).out;
    const std::string board = graded.substr(10, 64);  // {"board":"...
    // The newlines on both sides make the board match a whole line. This also relies on the
    // strings format printing some line ahead of the first board.
    EXPECT_NE(strings.out.find("\n" + board + "\n"), std::string::npos) << id;
  }
  // Refused as bad usage: steps together with game IDs, a format that is not known, and --json
  // beside --format even when both ask for JSON.
  EXPECT_EQ(RunMaker({"make", "--side", "8", "--grade", "easy", "--format", "unruly", "--steps"}).status, 2);
  EXPECT_EQ(RunMaker({"make", "--side", "8", "--grade", "easy", "--format", "svg"}).status, 2);
  EXPECT_EQ(RunMaker({"make", "--side", "8", "--grade", "easy", "--format", "json", "--json"}).status, 2);
}

TEST(MakerMake, BadArguments) {
  // Side 7 is within the option's range and is refused only as a puzzle, with status 1, while 66
  // is past the option's limit and gives 2. The seed 18446744073709551615 still fits in 64 bits
  // but is over the limit; the count of twenty 9s does not fit at all. Both are echoed as typed,
  // and -1 is refused as no whole number instead of wrapping round.
  struct Case {
    std::vector<std::string> args;
    std::string err;
    int status;
  } cases[] = {
      {{"make", "--side", "7", "--grade", "easy"},
       "zerone-maker make: side 7: graded puzzles take even sides from 4 to 64\n", 1},
      {{"make", "--side", "8", "--grade", "tricky"},
       "zerone-maker make: unknown grade \"tricky\" (see 'zerone-maker grade --scale')\n", 1},
      {{"make", "--grade", "easy"}, "zerone-maker make: --side is required\nSee 'zerone-maker make --help'.\n", 2},
      {{"make", "--side", "x8", "--grade", "easy"},
       "zerone-maker make: --side takes a whole number, not \"x8\"\nSee 'zerone-maker make --help'.\n", 2},
      {{"make", "--side", "8", "--grade", "easy", "--colour"},
       "zerone-maker make: unknown option --colour\nSee 'zerone-maker make --help'.\n", 2},
      // Numbers past what the option takes, or past 64 bits.
      {{"make", "--side", "66", "--grade", "easy"},
       "zerone-maker make: --side 66 is too large (at most 64)\nSee 'zerone-maker make --help'.\n", 2},
      {{"make", "--side", "8", "--grade", "easy", "--seed", "18446744073709551615"},
       "zerone-maker make: --seed 18446744073709551615 is too large (at most 9007199254740991)\n"
       "See 'zerone-maker make --help'.\n", 2},
      {{"make", "--side", "8", "--grade", "easy", "--seed", "-1"},
       "zerone-maker make: --seed takes a whole number, not \"-1\"\nSee 'zerone-maker make --help'.\n", 2},
      {{"make", "--side", "8", "--grade", "easy", "--count", "99999999999999999999"},
       "zerone-maker make: --count 99999999999999999999 is too large (at most 9007199254740991)\n"
       "See 'zerone-maker make --help'.\n", 2},
      {{"make", "--side", "8", "--grade", "easy", "--threads", "5000"},
       "zerone-maker make: --threads 5000 is too large (at most 1024)\nSee 'zerone-maker make --help'.\n", 2},
      {{"make", "--side", "8", "--grade", "easy", "--seed", "1", "--shard", "0/99999999999999999999"},
       "zerone-maker make: --shard 0/99999999999999999999: 99999999999999999999 shares is too large (at most "
       "9007199254740991)\nSee 'zerone-maker make --help'.\n", 2},
  };
  for (const Case& c : cases) {
    ToolRun run = RunMaker(c.args);
    // A refused call leaves standard output empty, so a script reading puzzles from it gets none.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

TEST(Maker, HelpAndUnknownCommands) {
  ToolRun run = RunMaker({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* command : {"grade", "hint", "make"}) {
    // The two spaces before and the one after match the command's entry in the list, not a mention
    // of the word elsewhere in the help.
    EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    ToolRun help = RunMaker({command, "--help"});
    EXPECT_EQ(help.out.rfind(std::string("Usage: zerone-maker ") + command, 0), 0u) << help.out;
    EXPECT_EQ(help.status, 0);
  }
  run = RunMaker({"solve"});
  EXPECT_EQ(run.err, "zerone-maker: unknown command \"solve\"\nSee 'zerone-maker --help'.\n");
  EXPECT_EQ(run.status, 2);
  // With no command the usage goes to standard error with status 2, whereas help that was asked
  // for goes to standard output with 0.
  run = RunMaker({});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Usage: zerone-maker COMMAND"), std::string::npos);
}

}  // namespace
