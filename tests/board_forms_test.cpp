// Boards in the forms people have them: string forms with '-', the grid
// zerone prints, Unruly game IDs, and what is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "run_tool.h"
#include "zerone/board_forms.h"

namespace {

using zerone::ReadBoard;

TEST(ReadBoard, EveryFormAndItsFaults) {
  const std::string empty12(12, '.');
  const struct {
    std::string text, board, fault;  // board: the one-line form read, or fault: the error
  } cases[] = {
      {"1.0...........10", "classic:4x4:1.0...........10", ""},
      {"  1-0-----------10\n", "classic:4x4:1.0...........10", ""},  // '-' for empty, white space around
      {"IO..............", "classic:4x4:10..............", ""},
      // The grid zerone prints, with its blank lines and trailing spaces.
      {"\n1 . 0 . \n. . . . \n. . . . \n. . 1 0 \n\n", "classic:4x4:1.0...........10", ""},
      {"10..\n....\n....\n..10", "classic:4x4:10............10", ""},  // a grid without spaces
      // Each form of each rule set comes to the same one board: the
      // one-line form of a classic square is the string form's board.
      {"classic:4x4:1.0...........10", "classic:4x4:1.0...........10", ""},
      {"classic:6x4:1.0" + empty12 + "....1.0..", "classic:6x4:1.0" + empty12 + "....1.0..", ""},
      {"repeat\n1 . 0 .\n. . . .", "repeat:4x2:1.0.....", ""},
      {"1=. 0 .\n. . . .\n    x\n. . . .\n. . . .", "tango:4x4:1.0.............:0,0=0,1/1,2x2,2", ""},
      {"1 . 0\n. . . .\n. . . .\n. . 1 0", "", "row 1 of the grid has 4 cells, not 3"},
      {". . 1 0", "", "row 0 of the grid has 4 cells, not 1"},
      {"1.0", "", "bad string length"},
      {"1x0...........10", "", "invalid char in string"},
      {"classic:4x4:1.0", "", "a board of 4x4 has 16 cells, not 3"},
      {"", "", "no board"},
      // Unruly: a letter skips a = 0 to y = 24 empty cells and places a digit
      // (lower case 0, upper case 1); the last places past the end.
      {"4x4u:AcbDg", "classic:4x4:1..0.0...1......", ""},
      {"4x4ude:Acbdg", "classic:4x4:1..0.0...0......", ""},  // a difficulty after the u
      {"4x4:AcbDg", "repeat:4x4:1..0.0...1......", ""},       // without the u, lines may repeat
      {"6x4u:Ax", "classic:6x4:1.......................", ""},
      {"x4u:Ac", "", "an Unruly game ID starts with WIDTHxHEIGHT, not \"x4u\""},
      {"4x4u:A1", "", "invalid char in the Unruly description: '1'"},
      {"4x4u:zzA", "", "the Unruly description runs past the board's 16 cells"},
  };
  for (const auto& c : cases) {
    auto [board, err] = ReadBoard(c.text);
    if (c.fault.empty()) {
      ASSERT_EQ(err, nullptr) << c.text << ": " << err->Error();
      EXPECT_EQ(zerone::OneLineText(*board), c.board) << c.text;
    } else {
      ASSERT_NE(err, nullptr) << c.text;
      EXPECT_EQ(err->Error(), c.fault) << c.text;
    }
  }
}

// Unruly's own IDs, made by its generator, read and written back alike.
TEST(ReadBoard, UnrulyIdsRoundTrip) {
  const ToolRun made = RunProgram("/bin/bash", {"-c", "for s in 6x6 8x8 10x10 14x14; do for d in t e n; do "
                                                      "/usr/games/sgt-unruly --generate 3 ${s}ud$d; done; done"},
                                  "/dev/null", 60, "");
  ASSERT_EQ(made.status, 0) << made.err;
  int ids = 0;
  for (std::size_t at = 0, end; (end = made.out.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string id = made.out.substr(at, end - at);
    auto [board, err] = ReadBoard(id);
    ASSERT_EQ(err, nullptr) << id;
    EXPECT_EQ(zerone::UnrulyId(*board).first, id);
    ++ids;
  }
  EXPECT_EQ(ids, 36);
}

// zerone-maker takes the forms wherever it reads a board: grade reads the
// grids zerone prints from standard input, one after another.
TEST(ReadBoard, ZeroneMakerTakesEveryForm) {
  const ToolRun piped = RunProgram(
      "/bin/bash",
      {"-c", "'" ZERONE_BINARY "' --board 1.0...........10 | '" ZERONE_MAKER_BINARY "' grade; "
             "printf '4x4u:AcbDg\\n\\n1 . 0 .\\n. . .\\n\\n1 . 0 .\\n. . . .\\n' | '" ZERONE_MAKER_BINARY "' grade"},
      "/dev/null", 60, "");
  EXPECT_EQ(piped.out,
            "1.0...........10: guessing (level 6 of 6), several solutions\n"  // the board zerone read
            "1001001111000110: beginner (level 1 of 6)\n"                      // and its solution
            "1..0.0...1......: guessing (level 6 of 6), several solutions\n"
            // A rectangle: its four columns of two cannot all differ.
            "classic:4x2:1.0.....: guessing (level 6 of 6), no solution\n");
  EXPECT_EQ(piped.err, "zerone-maker grade: lines 3-4: row 1 of the grid has 3 cells, not 4\n");
  const ToolRun hint = RunMaker({"hint", "--puzzle", "4x4u:AcbDg", "--json"});
  EXPECT_EQ(hint.status, 3) << hint.err;  // read, and found to have several solutions
}

// A stream splits into boards where each ends: a string a line, a grid
// at its last row, at a blank line, or at a line of another form (which is
// a board of its own after it).
TEST(BoardStream, SplitsLinesIntoBoardsWhereEachEnds) {
  zerone::BoardStream stream;
  std::vector<std::string> got;
  for (const char* line : {"1.0...........10", "", "1 . 0 .", ". . . .", ". . 1 0", ". 1 . .", "  ",
                           "1 0", "0110", "1 .", "", ""})
    for (const zerone::BoardStream::Entry& board : stream.add(line)) got.push_back(board.where + "=" + board.text);
  if (auto last = stream.finish()) got.push_back(last->where + "=" + last->text);
  EXPECT_EQ(got, (std::vector<std::string>{"line 1=1.0...........10", "lines 3-6=1 . 0 .\n. . . .\n. . 1 0\n. 1 . .\n",
                                           "line 8=1 0\n", "line 9=0110", "line 10=1 .\n"}));
  EXPECT_FALSE(stream.finish());
}

}  // namespace
