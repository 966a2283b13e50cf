// Rule checking: the two line rules (no run of three, at most half of either
// digit) and, for whole boards, no two equal complete rows or columns.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "zerone/rules/line_rules.h"
#include "zerone/log.h"
#include "zerone/rules/validation_error.h"
#include "zerone/zerone.h"

namespace zerone {
namespace {

Error lineError(const LineCheck& verdict) {
  auto err = std::make_shared<validationError>();
  err->ErrorType = verdict.errorType;
  err->CellValue = verdict.cellValue;
  return err;
}

// The violation of `kind` in row or column `index`.
Error violation(int kind, int digit, bool isRow, int index) {
  auto err = std::make_shared<validationError>();
  err->ErrorType = kind;
  if (kind != ErrorDuplicate) err->CellValue = digit;
  (isRow ? err->LineNumber : err->ColumnNumber) = index;
  return err;
}

// Complete lines already seen in one direction. A line's signature packs its
// digits into 64-bit words, bit i of the line at bit i % 64 of word i / 64,
// so lines of any side compare exactly.
class SignatureSet {
 public:
  explicit SignatureSet(int lineSize) : words_((lineSize + 63) / 64) {}

  // Adds the line's signature; false when it was already there.
  bool insert(Line line) {
    const size_t start = signatures_.size();
    signatures_.resize(start + words_, 0);
    for (int i = 0; i < line.size; ++i)
      signatures_[start + i / 64] |= static_cast<std::uint64_t>(line[i].Value) << (i % 64);
    for (size_t other = 0; other < start; other += words_) {
      if (std::equal(signatures_.begin() + other, signatures_.begin() + other + words_, signatures_.begin() + start)) {
        signatures_.resize(start);
        return false;
      }
    }
    return true;
  }

 private:
  size_t words_;
  std::vector<std::uint64_t> signatures_;  // words_ words per line
};

}  // namespace

LineCheck ScanLine(Line line) {
  LineCheck verdict{true, ErrorNone, 0};
  int count[2] = {0, 0};
  int run = 0, previous = -1;
  for (int i = 0; i < line.size; ++i) {
    const Cell& cell = line[i];
    if (!cell.Defined) {
      run = 0;
      verdict.complete = false;
      continue;
    }
    const int digit = cell.Value;
    ++count[digit];
    run = run > 0 && digit == previous ? run + 1 : 1;
    previous = digit;
    if (run == 3) return {verdict.complete, ErrorThreeSame, digit};
  }
  const int half = line.size / 2;
  if (count[0] > half) return {verdict.complete, ErrorTooMany, 0};
  if (count[1] > half) return {verdict.complete, ErrorTooMany, 1};
  return verdict;
}

std::pair<bool, Error> checkRange(const std::vector<Cell>& cells) {
  // ScanLine only reads through the view.
  LineCheck verdict = ScanLine({const_cast<Cell*>(cells.data()), 1, static_cast<int>(cells.size())});
  return {verdict.complete, verdict.errorType == ErrorNone ? nullptr : lineError(verdict)};
}

Error Zerone::CheckLine(int row) const {
  LineCheck verdict = ScanLine(RowOf(*this, row));
  return verdict.errorType == ErrorNone ? nullptr : lineError(verdict);
}

Error Zerone::CheckColumn(int column) const {
  LineCheck verdict = ScanLine(ColumnOf(*this, column));
  return verdict.errorType == ErrorNone ? nullptr : lineError(verdict);
}

BoardMasks::BoardMasks(const Zerone& board) : size(board.Size), rows(size), columns(size) {
  // Plain pointers, so that the compiler keeps them in registers across
  // the stores.
  CountedLine* const columnLines = columns.data();
  const Cell* cell = board.Board.data();
  for (int i = 0; i < size; ++i) {
    CountedLine& row = rows[i];
    const std::uint64_t atRow = std::uint64_t{1} << i;
    for (int j = 0; j < size; ++j, ++cell) {
      if (!cell->Defined) continue;
      const int digit = cell->Value;
      (digit ? row.ones : row.zeros) |= std::uint64_t{1} << j;
      (digit ? columnLines[j].ones : columnLines[j].zeros) |= atRow;
      ++row.count[digit];
      ++columnLines[j].count[digit];
    }
  }
}

void BoardMasks::set(int row, int column, int digit) {
  (digit ? rows[row].ones : rows[row].zeros) |= std::uint64_t{1} << column;
  (digit ? columns[column].ones : columns[column].zeros) |= std::uint64_t{1} << row;
  ++rows[row].count[digit];
  ++columns[column].count[digit];
}

LineCheck ScanMasks(const CountedLine& line, int n) {
  const std::uint64_t full = FullMask(n);
  // Bit i is set where a run of three starts at cell i; the first such start
  // is the run that a scan in index order completes first.
  const std::uint64_t runs = RunsOfThree(line.ones) | RunsOfThree(line.zeros);
  const bool complete = line.defined() == full;
  if (runs) return {complete, ErrorThreeSame, static_cast<int>(line.ones >> std::countr_zero(runs) & 1)};
  if (line.count[0] > n / 2) return {complete, ErrorTooMany, 0};
  if (line.count[1] > n / 2) return {complete, ErrorTooMany, 1};
  return {complete, ErrorNone, 0};
}

std::pair<bool, Error> ValidateMasks(const BoardMasks& masks) {
  const int n = masks.size;
  bool complete = true;
  // The signature of a complete line is its `ones` mask.
  std::vector<std::uint64_t> rowSignatures, columnSignatures;
  for (int i = 0; i < n; ++i) {
    for (bool isRow : {true, false}) {
      const CountedLine& line = isRow ? masks.rows[i] : masks.columns[i];
      const LineCheck verdict = ScanMasks(line, n);
      int errorType = verdict.errorType;
      if (errorType == ErrorNone && verdict.complete) {
        std::vector<std::uint64_t>& seen = isRow ? rowSignatures : columnSignatures;
        if (std::find(seen.begin(), seen.end(), line.ones) != seen.end()) errorType = ErrorDuplicate;
        seen.push_back(line.ones);
      }
      if (errorType != ErrorNone) return {false, violation(errorType, verdict.cellValue, isRow, i)};
      complete = complete && verdict.complete;
    }
  }
  return {complete, nullptr};
}

std::pair<bool, Error> Zerone::Validate() const {
  if (Size <= kMaxSide) return ValidateMasks(BoardMasks(*this));
  bool complete = true;
  SignatureSet rows(Size), columns(Size);
  // Examined in the order row 0, column 0, row 1, column 1, ...
  for (int i = 0; i < Size; ++i) {
    for (bool isRow : {true, false}) {
      const Line line = isRow ? RowOf(*this, i) : ColumnOf(*this, i);
      const LineCheck verdict = ScanLine(line);
      int errorType = verdict.errorType;
      if (errorType == ErrorNone && verdict.complete && !(isRow ? rows : columns).insert(line))
        errorType = ErrorDuplicate;
      if (errorType != ErrorNone) return {false, violation(errorType, verdict.cellValue, isRow, i)};
      complete = complete && verdict.complete;
    }
  }
  return {complete, nullptr};
}

std::string validationError::Error() const {
  if (ErrorType == ErrorNone) return "";
  const char* subject = LineNumber ? "line" : ColumnNumber ? "column" : nullptr;
  const int index = LineNumber ? *LineNumber : ColumnNumber ? *ColumnNumber : 0;
  if (subject == nullptr) return "internal validation error";
  switch (ErrorType) {
    case ErrorDuplicate:
      return Sprintf("duplicate %ss (%d)", subject, index);
    case ErrorTooMany:
      if (CellValue == 0 || CellValue == 1)
        return Sprintf("%s %d: too many %s", subject, index, *CellValue == 0 ? "zeroes" : "ones");
      break;
    case ErrorThreeSame:
      if (CellValue) return Sprintf("%s %d: 3+ same values %d", subject, index, *CellValue);
      break;
  }
  return "internal validation error";
}

}  // namespace zerone
