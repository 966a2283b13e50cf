// The board model: string form, console dump, copies and line views.
#include <gtest/gtest.h>

#include "boards.h"
#include "zerone/zerone.h"

using zerone::Cell;
using zerone::Zerone;

namespace {

// DumpBoard writes to standard output, so the text is captured there. GetCapturedStdout also ends
// the capture, which must happen before another one starts.
std::string dumpOf(const Zerone& board) {
  testing::internal::CaptureStdout();
  board.DumpBoard();
  return testing::internal::GetCapturedStdout();
}

TEST(NewFromString, RefusesTexts) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "bad string length"},
      {"1", "bad string length"},  // even a single valid digit
      {"10.", "bad string length"},
      {"10101010", "bad string length"},
      {std::string(15, '.'), "bad string length"},
      {std::string(35, 'x'), "bad string length"},  // length is tested before characters
      {"x" + std::string(35, '.'), "invalid char in string"},
      {"10o.", "invalid char in string"},  // lower-case letters are not digits
      {"10i.", "invalid char in string"},
      {"10 .", "invalid char in string"},
      {"10\n.", "invalid char in string"},
      {"\xC3\xA9..", "invalid char in string"},  // a two-byte character counts as two cells
  };
  for (const auto& c : cases) {
    auto [board, err] = zerone::NewFromString(c.text);
    // This has to be an ASSERT, because the next line reads through err.
    ASSERT_NE(err, nullptr) << c.text;
    EXPECT_EQ(err->Error(), c.error) << c.text;
    EXPECT_FALSE(board.has_value());
  }
}

TEST(NewFromString, ReadsLettersAndOddSides) {
  // Nine characters make side 3, so Board[1][0] is the character at index 3, the '1' right after
  // "OI.".
  Zerone board = FromString("OI.1..0I.");
  EXPECT_EQ(board.Size, 3);
  EXPECT_EQ(board.ToString(), "01.1..01.");
  const Cell& cell = board.Board[1][0];
  EXPECT_TRUE(cell.Defined);
  EXPECT_EQ(cell.Value, 1);
  EXPECT_FALSE(board.Board[1][1].Defined);
  EXPECT_EQ(FromString(board.ToString()).ToString(), board.ToString());
  EXPECT_EQ(FromString("1..0").Size, 2);
}

TEST(NewFromString, LoadsAndPrintsSide256) {
  std::string text;
  // 7 and 256 both leave 1 modulo 3: the text cycles through "01.", and each row starts one step
  // further along the cycle than the row above, so neighbouring rows differ.
  for (int k = 0; k < 256 * 256; ++k) text.push_back("01."[k * 7 % 3]);
  Zerone board = FromString(text);
  EXPECT_EQ(board.Size, 256);
  EXPECT_EQ(board.ToString(), text);
  const std::string dump = dumpOf(board);
  // One leading newline, then 256 rows of 256 two-character cells and a newline each: 1 + 256 *
  // 513 = 131329.
  EXPECT_EQ(dump.size(), 1 + 256 * (2 * 256 + 1));
  EXPECT_EQ(dump.substr(0, 9), "\n0 1 . 0 ");
}

TEST(DumpBoard, WritesRowsWithTrailingSpaces) {
  EXPECT_EQ(dumpOf(FromString("1..0")), "\n1 . \n. 0 \n");
  EXPECT_EQ(dumpOf(FromString("....")), "\n. . \n. . \n");
  EXPECT_EQ(dumpOf(zerone::New(0)), "\n");
  EXPECT_EQ(zerone::New(0).ToString(), "");
}

TEST(Copy, RefusesOtherSizesAndLeavesDestination) {
  // The source is empty and the destination full, so even one cell copied before the refusal would
  // show up as '.'.
  Zerone source = zerone::New(4), destination = FromString(std::string(36, '1'));
  zerone::Error err = zerone::Copy(source, destination);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "sizes do not match");
  EXPECT_EQ(destination.ToString(), std::string(36, '1'));

  Zerone same = FromString("10..");
  // The first cell goes from 1 to empty, so a copy that carried over only the defined cells would
  // fail here.
  EXPECT_EQ(zerone::Copy(FromString(".01."), same), nullptr);
  EXPECT_EQ(same.ToString(), ".01.");
}

TEST(Clone, SharesNothingWhileCopiesShareAll) {
  Zerone board = FromString("1..0");
  Zerone handle = board;
  Zerone clone = board.Clone();
  // The clone and the handle write different digits to the same empty cell, so the three texts
  // tell whose cells each write reached.
  clone.Board[0][1] = {true, 1};
  EXPECT_EQ(board.ToString(), "1..0");
  handle.Board[0][1] = {true, 0};
  EXPECT_EQ(board.ToString(), "10.0");
  EXPECT_EQ(clone.ToString(), "11.0");
}

TEST(LineViews, PointersWriteThroughAndColumnCopiesDoNot) {
  Zerone board = FromString("1..0.........1..");
  // Taken before any write, so that the old cell in the copy can be told from the new one seen
  // through the pointers.
  std::vector<Cell> column = board.GetColumn(1);
  std::vector<Cell*> row = board.GetLinePointers(3);
  std::vector<Cell*> columnPointers = board.GetColumnPointers(1);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[1]->Value, 1);
  *columnPointers[0] = {true, 0};
  row[2]->Defined = true;
  EXPECT_EQ(board.ToString(), "10.0.........10.");  // an emptied cell keeps Value 0
  EXPECT_FALSE(column[0].Defined);  // the copy keeps the old cell
  EXPECT_TRUE(column[3].Defined);
}

}  // namespace
