// Rule checking: the two line rules (no run of three, at most half of either
// digit) and, for whole boards, no two equal complete rows or columns.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "zerone/line.h"
#include "zerone/log.h"
#include "zerone/validation_error.h"
#include "zerone/zerone.h"

namespace zerone {
namespace {

Error lineError(const LineVerdict& verdict) {
  auto err = std::make_shared<validationError>();
  err->ErrorType = verdict.errorType;
  err->CellValue = verdict.cellValue;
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

LineVerdict ScanLine(Line line) {
  LineVerdict verdict{true, ErrorNone, 0};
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
  LineVerdict verdict = ScanLine({const_cast<Cell*>(cells.data()), 1, static_cast<int>(cells.size())});
  return {verdict.complete, verdict.errorType == ErrorNone ? nullptr : lineError(verdict)};
}

Error Zerone::CheckLine(int row) const {
  LineVerdict verdict = ScanLine(RowOf(*this, row));
  return verdict.errorType == ErrorNone ? nullptr : lineError(verdict);
}

Error Zerone::CheckColumn(int column) const {
  LineVerdict verdict = ScanLine(ColumnOf(*this, column));
  return verdict.errorType == ErrorNone ? nullptr : lineError(verdict);
}

std::pair<bool, Error> Zerone::Validate() const {
  bool complete = true;
  SignatureSet rows(Size), columns(Size);
  // Examined in the order row 0, column 0, row 1, column 1, ...
  for (int i = 0; i < Size; ++i) {
    for (bool isRow : {true, false}) {
      const Line line = isRow ? RowOf(*this, i) : ColumnOf(*this, i);
      const LineVerdict verdict = ScanLine(line);
      int errorType = verdict.errorType;
      if (errorType == ErrorNone && verdict.complete && !(isRow ? rows : columns).insert(line))
        errorType = ErrorDuplicate;
      if (errorType != ErrorNone) {
        auto err = std::make_shared<validationError>();
        err->ErrorType = errorType;
        if (errorType != ErrorDuplicate) err->CellValue = verdict.cellValue;
        (isRow ? err->LineNumber : err->ColumnNumber) = i;
        return {false, err};
      }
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
