// The rule checker: kinds, texts and the order in which lines are examined.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "boards.h"
#include "reference/reference.h"
#include "zerone/rules/line_rules.h"
#include "zerone/rules/validation_error.h"

namespace {

using namespace zerone;

struct Expected {
  bool complete;
  std::string error;  // empty for none
};

void expectValidate(const std::string& text, const Expected& want) {
  auto [complete, err] = FromString(text).Validate();
  EXPECT_EQ(complete, want.complete) << text;
  // A null error becomes the empty string, so one comparison covers both a missing error and the
  // exact text.
  EXPECT_EQ(err ? err->Error() : "", want.error) << text;
}

// Boards with two violations pin the order: 11101...1....... breaks row 0 and column 0 and reports
// the row, while 1...1...111..... breaks column 0 and row 2 and reports the column. A line may
// hold each digit at most Size / 2 times, rounded down, so in side 3 the row 010 has one zero too
// many. Of two equal lines, the later index is reported.
TEST(Validate, ReportsTheFirstViolationInExaminationOrder) {
  struct Case {
    const char* comment;
    std::string board;
    Expected want;
  } cases[] = {
      {"empty board", std::string(36, '.'), {false, ""}},
      {"complete and correct", "1001011010100101", {true, ""}},
      {"a gap breaks the run", "00.011" + std::string(30, '.'), {false, ""}},
      {"run found before the excess", "111100" + std::string(30, '.'), {false, "line 0: 3+ same values 1"}},
      {"excess in a partial line", "0.0.00" + std::string(30, '.'), {false, "line 0: too many zeroes"}},
      {"zeroes before ones", "0011" + std::string(12, '.'), {false, ""}},
      {"rows 1 and 3 equal", "....0110....0110", {false, "duplicate lines (3)"}},
      {"columns 0 and 2 equal", "0.0.1.1.0.0.1.1.", {false, "duplicate columns (2)"}},
      {"column 0 before row 1", "1...1...111.....", {false, "column 0: 3+ same values 1"}},
      {"row 0 before column 0", "11101...1.......", {false, "line 0: 3+ same values 1"}},
      {"same defined cells, one gap", "0110011.........", {false, ""}},
      {"a row equal to a column", "0110" "1001" "1010" "0101", {true, ""}},
      {"odd side: complete lines break the count", "010101100", {false, "line 0: too many zeroes"}},
      {"too many ones in a column", "1...1.......1...", {false, "column 0: too many ones"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    expectValidate(c.board, c.want);
  }
}

TEST(Validate, FillsTheFieldsOfTheError) {
  auto [complete, err] = FromString("....0110....0110").Validate();
  auto* v = dynamic_cast<const validationError*>(err.get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->ErrorType, ErrorDuplicate);
  EXPECT_EQ(v->LineNumber, 3);
  EXPECT_FALSE(v->ColumnNumber.has_value());
  EXPECT_FALSE(v->CellValue.has_value());

  // Column 0 reads 0, 0, 1, 0: three zeroes where side 4 allows two, with the 1 preventing a run.
  // v still refers to the first error, so it must be taken from err again.
  std::tie(complete, err) = FromString("0...0...1...0...").Validate();
  v = dynamic_cast<const validationError*>(err.get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->ErrorType, ErrorTooMany);
  EXPECT_EQ(v->ColumnNumber, 0);
  // CellValue is optional, so this also tells a stored 0 from no value.
  EXPECT_EQ(v->CellValue, 0);
}

TEST(Validate, TellsLinesApartBeyond64Cells) {
  // Two complete rows of side 66 that differ only at index 65.
  const int n = 66;
  std::string row(n, '.');
  for (int i = 0; i < n; ++i) row[i] = "0110"[i % 4];
  std::string other = row;
  // Indexes 64 and 65 hold 0 and 1, and the swap makes them 1 and 0. The first 64 cells stay
  // equal, so a comparison that stopped there would report duplicates. Both rows keep 33 of each
  // digit and gain no run, so no other rule interferes.
  std::swap(other[64], other[65]);
  std::string board = row + other + std::string((n - 2) * n, '.');
  ASSERT_NE(row, other);
  expectValidate(board, {false, ""});
  expectValidate(row + row + std::string((n - 2) * n, '.'), {false, "duplicate lines (1)"});
}

// A side-4 or side-6 board whose rows are random balanced lines without runs:
// equal rows are frequent, and columns break rules now and then.
Zerone boardOfGoodRows(std::mt19937& rng, int n) {
  std::string text;
  // Each pass appends a whole row or nothing, so the text ends at exactly n * n characters. This
  // needs an even n, as a row is two halves of n / 2.
  while (static_cast<int>(text.size()) < n * n) {
    std::string row(n / 2, '0');
    row.append(n / 2, '1');
    std::shuffle(row.begin(), row.end(), rng);
    if (row.find("000") == std::string::npos && row.find("111") == std::string::npos) text += row;
  }
  return FromString(text);
}

// Random boards, valid grids with cells blanked, grids with a row or a column
// copied over another, and boards of balanced rows, on both sides of the
// 64-cell line masks.
TEST(Validate, AgreesWithLiteralVersion) {
  std::mt19937 rng(12);
  int duplicates = 0, complete = 0;
  for (int round = 0; round < 2000; ++round) {
    const int n = round < 1950 ? 2 + static_cast<int>(rng() % 11) : 60 + static_cast<int>(rng() % 8);
    // boardOfGoodRows gets side 4 in even rounds and 6 in odd ones, whatever n is.
    // BlankedValidGrid is reached only with even n up to 12.
    Zerone board = round % 5 == 4 && n <= 12 ? boardOfGoodRows(rng, 4 + 2 * (round % 2))
                   : round % 3 == 0 || n > 12 || n % 2 ? RandomBoard(rng, n, 0.3 + 0.7 * (rng() % 100) / 100.0)
                                                       : BlankedValidGrid(rng, n, round % 3 == 1 ? 0.0 : 0.1);
    // The board's side can differ from n here, and the indexes below are drawn for side n, so
    // lines are copied only when the two agree.
    if (round % 2 == 1 && n > 2 && board.Size == n) {  // copy one line over another
      // The offset runs from 1 to n - 1, so the two indexes never coincide: with n = 6 and from =
      // 4, to is 5, 0, 1, 2 or 3.
      const int from = static_cast<int>(rng() % n), to = (from + 1 + static_cast<int>(rng() % (n - 1))) % n;
      for (int k = 0; k < n; ++k) {
        if (round % 4 == 1) board.Board[to][k] = board.Board[from][k];
        else board.Board[k][to] = board.Board[k][from];
      }
    }
    auto [fastComplete, fastErr] = board.Validate();
    auto [literalComplete, literalErr] = reference::Validate(board);
    ASSERT_EQ(ErrorText(fastErr), ErrorText(literalErr)) << board.ToString();
    ASSERT_EQ(fastComplete, literalComplete) << board.ToString();
    duplicates += ErrorText(fastErr).starts_with("duplicate");
    complete += fastComplete;
  }
  // Without these floors the comparison could pass without reaching the duplicate rule or a
  // complete board.
  EXPECT_GT(duplicates, 20);
  EXPECT_GT(complete, 50);
}

TEST(CheckLine, ReportsWithoutIndex) {
  Zerone board = FromString("0001" "...." "...." "....");
  Error err = board.CheckLine(0);
  auto* v = dynamic_cast<const validationError*>(err.get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->ErrorType, ErrorThreeSame);
  EXPECT_EQ(v->CellValue, 0);
  // This tests presence, not value, so a stored index 0 would fail too.
  EXPECT_FALSE(v->LineNumber || v->ColumnNumber);
  EXPECT_EQ(err->Error(), "internal validation error");
  EXPECT_EQ(board.CheckColumn(0), nullptr);
  EXPECT_EQ(board.CheckLine(1), nullptr);
  EXPECT_NE(FromString("1...1...1.......").CheckColumn(0), nullptr);
}

TEST(CheckRange, FlagsCompletenessOfAPassingLine) {
  auto [complete, err] = checkRange({{true, 0}, {true, 1}, {true, 1}, {true, 0}});
  EXPECT_TRUE(complete);
  EXPECT_EQ(err, nullptr);
  // The gap carries the value 0, which must not count: read as a zero, it would make three zeroes
  // in a line of four and raise an error.
  std::tie(complete, err) = checkRange({{true, 0}, {false, 0}, {true, 1}, {true, 0}});
  EXPECT_FALSE(complete);
  EXPECT_EQ(err, nullptr);
}

// The fallback text covers a missing subject, a missing digit, a digit other than 0 or 1 and a
// type such as 7. ErrorNone gives an empty text even with a line set.
TEST(ValidationError, Texts) {
  struct Case {
    int type;
    std::optional<int> line, column, value;
    const char* text;
  } cases[] = {
      {ErrorNone, 1, {}, {}, ""},
      {ErrorDuplicate, 4, {}, {}, "duplicate lines (4)"},
      {ErrorDuplicate, {}, 2, {}, "duplicate columns (2)"},
      {ErrorTooMany, {}, 2, 1, "column 2: too many ones"},
      {ErrorTooMany, 0, {}, 0, "line 0: too many zeroes"},
      {ErrorTooMany, 0, {}, 2, "internal validation error"},
      {ErrorTooMany, 0, {}, {}, "internal validation error"},
      {ErrorThreeSame, 0, {}, 1, "line 0: 3+ same values 1"},
      {ErrorThreeSame, 0, 5, 1, "line 0: 3+ same values 1"},  // the row wins as subject
      {ErrorThreeSame, {}, {}, 1, "internal validation error"},
      {7, 0, {}, 1, "internal validation error"},
  };
  for (const auto& c : cases) {
    validationError err;
    err.ErrorType = c.type;
    err.LineNumber = c.line;
    err.ColumnNumber = c.column;
    err.CellValue = c.value;
    EXPECT_EQ(err.Error(), c.text);
  }
}

}  // namespace
