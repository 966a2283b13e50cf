// End to end: the command line, the board loading and the first printout.
#include <gtest/gtest.h>

#include "run_tool.h"

namespace {

// Runs the command-line tool once per case and compares what it printed on its two output streams
// and the status it ended with. The cases follow a command line through the tool: the parser
// either stops with a message or the help text, or hands over the board text, which is refused or
// loaded, printed and solved. Help and parser errors end with status 125, a run left without a
// board with 255. The expected texts are compared byte for byte, so a changed option, default or
// space has to be changed here too.
const char* const kHelp =
    "Usage of zerone:\n"
    "\n"
    "  --all                       Look for all possible solutions\n"
    "  --board                     Load board string\n"
    "  --new                       Build a new zerone board (with given size)\n"
    "  --out                       Send solution string to output\n"
    "  --reduce                    Try to reduce the number of digits\n"
    "  --simple                    Only look for trivial solutions\n"
    "  --to-pdf                    PDF output file name\n"
    "  --vl                        Verbosity Level\n"
    "  --workers=1                 Number of parallel workers (use with --new)\n"
    "  --x-build-timeout=5m0s      [Advanced] Build timeout per resolution\n"
    "  --x-new-max-ratio=62        [Advanced] Build empty cell ratio (50-99)\n"
    "  --x-new-min-ratio=55        [Advanced] Build empty cell ratio (40-60)\n"
    "  --x-reduce-timeout=20m0s    [Advanced] Reduction timeout\n"
    "  --x-sl                      [Advanced] Schr\xC3\xB6" "dinger level\n"
    "  --x-timeout=0s              [Advanced] Resolution timeout\n";

// Sixteen characters, row after row, with a dot for an empty cell: the top row is "1.0.", the
// bottom row "..10".
const char* const kPuzzle = "1.0...........10";  // side 4, one solution

TEST(CommandLine, NoArgumentsMeansNoBoard) {
  ToolRun run = RunTool({});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Could not create zerone board.\n");
  EXPECT_EQ(run.status, 255);
}

// Help wins over the valid board that follows it and goes to the error stream, leaving standard
// output empty. --out comes first to show that a boolean does not swallow the next argument.
TEST(CommandLine, HelpInAllThreeSpellings) {
  for (const char* spelling : {"-h", "-help", "--help"}) {
    ToolRun run = RunTool({"--out", spelling, "--board", kPuzzle});
    EXPECT_EQ(run.out, "") << spelling;
    EXPECT_EQ(run.err, kHelp) << spelling;
    EXPECT_EQ(run.status, 125) << spelling;
  }
}

// An unknown option is named with its dashes as typed but without its value: "-vl=3" is reported
// as "-vl". Quotes around a value go before it is read, so --out="" is reported as an empty value.
// Numbers are unsigned and take prefixes: "08" fails because a leading 0 means octal, while
// 18446744073709551616 is 2^64, one more than 64 bits hold, and gets the range message instead.
TEST(CommandLine, ParserMessages) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-vl", "3"}, "flag provided but not defined: -vl"},
      {{"--v"}, "flag provided but not defined: --v"},
      {{"-vl=3"}, "flag provided but not defined: -vl"},
      {{"--vl", "1", "---x"}, "flag provided but not defined: ---x"},
      {{"-=x"}, "bad flag syntax: -=x"},
      {{"--board"}, "flag needs an argument: --board"},
      {{"--board", kPuzzle, "--x-timeout"}, "flag needs an argument: --x-timeout"},
      {{"--x-timeout", "5"}, "invalid value \"5\" for flag --x-timeout: time: missing unit in duration \"5\""},
      {{"--x-timeout=1y"}, "invalid value \"1y\" for flag --x-timeout: time: unknown unit \"y\" in duration \"1y\""},
      {{"--simple=yes"}, "invalid boolean value \"yes\" for  --simple: invalid syntax"},
      {{"--out=\"\""}, "invalid boolean value \"\" for  --out: invalid syntax"},
      {{"--vl=abc"}, "invalid value \"abc\" for flag --vl: parse error"},
      {{"--vl=-1"}, "invalid value \"-1\" for flag --vl: parse error"},
      {{"--new", "08"}, "invalid value \"08\" for flag --new: parse error"},
      {{"--new", "0x"}, "invalid value \"0x\" for flag --new: parse error"},
      {{"--new=18446744073709551616"}, "invalid value \"18446744073709551616\" for flag --new: value out of range"},
      {{"--workers=0x1ffffffffffffffff"}, "invalid value \"0x1ffffffffffffffff\" for flag --workers: value out of range"},
      {{"--vl=\x01"}, "invalid value \"\\x01\" for flag --vl: parse error"},
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.err, c.message + "\nSee 'zerone --help'.\n") << c.args[0];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 125);
  }
}

// Once reading stops, a later --board is not seen, so even the valid puzzle leaves the run without
// a board. In the --simple case it is the word "false" that stops it; a boolean takes its value
// only after an equals sign.
TEST(CommandLine, OptionReadingStops) {
  struct Case {
    const char* comment;
    std::vector<std::string> args;
  } cases[] = {
      {"a word", {"word", "--board", kPuzzle}},
      {"a lone dash", {"-", "--board", kPuzzle}},
      {"a double dash", {"--", "--board", kPuzzle}},
      {"a boolean never takes the next argument", {"--simple", "false", "--board", kPuzzle}},
      {"--board takes --out as its text", {"--board", "--out"}},
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.status, 255) << c.comment;
    EXPECT_EQ(run.out, "") << c.comment;
  }
}

// The length is checked before the characters: 35 is no square, so the x's are not reported, while
// "10x." has the four characters of a side-2 board and gets as far as its third.
TEST(CommandLine, RefusedBoardText) {
  struct Case {
    std::string board, error;
  } cases[] = {
      {"10.", "bad string length"},
      {"10x.", "invalid char in string"},
      {std::string(35, 'x'), "bad string length"},
      {"\xff\xfe\x00\x01", "bad string length"},  // stops at the NUL: two bytes left
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool({"--board", c.board});
    EXPECT_EQ(run.err, "Error: " + c.error + "\nCould not create zerone board.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 255);
  }
}

TEST(CommandLine, FirstPrintoutIsTheGridBetweenEmptyLines) {
  ToolRun run = RunTool({"--simple", "--board", kPuzzle});
  // A space follows each cell, the last of a row included. Only the start of the output is
  // compared, since the solving prints after it.
  const std::string first = "\n1 . 0 . \n. . . . \n. . . . \n. . 1 0 \n\n";
  EXPECT_EQ(run.out.substr(0, first.size()), first);
}

TEST(CommandLine, ValueForms) {
  struct Case {
    const char* comment;
    std::vector<std::string> args;
    std::string printedFirst;
  } cases[] = {
      {"quotes removed", {"--simple", "--board='1.0...........10'"}, "\n1 . 0 . \n"},
      {"double quotes removed", {"--simple", "--board=\"1.0...........10\""}, "\n1 . 0 . \n"},
      {"the last occurrence wins", {"--simple", "--board", "bad", "--board", "O.I...........10"}, "\n0 . 1 . \n"},
      {"boolean with a value", {"--simple=true", "--board", kPuzzle}, "\n1 . 0 . \n"},
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.out.substr(0, c.printedFirst.size()), c.printedFirst) << c.comment;
    // Shows that the overridden "bad" was not even tried as a board: its three characters would
    // have been refused with an error line.
    EXPECT_EQ(run.err.find("Error:"), std::string::npos) << c.comment;
  }
}

TEST(CommandLine, SimpleOffRunsTheSearch) {
  ToolRun run = RunTool({"--simple=false", "--board", kPuzzle, "--out"});
  EXPECT_EQ(run.status, 0);
  // The last 17 characters are the 16 digits of the solution and a newline. Its rows 1001, 0011,
  // 1100 and 0110 keep the puzzle's digits in the first and last row.
  EXPECT_EQ(run.out.substr(run.out.size() - 17), "1001001111000110\n");
}

}  // namespace
