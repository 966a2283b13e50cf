// Which rule a board breaks, with the cells that show it, for people: the
// checker says only the line.
#include "zerone/rule_break.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "zerone/board/line_bits.h"
#include "zerone/rules/validation_error.h"

namespace zerone {
namespace {

Position cellOf(bool inRow, int index, int k) { return inRow ? Position{index, k} : Position{k, index}; }

const Cell& at(const Zerone& board, bool inRow, int index, int k) {
  const Position p = cellOf(inRow, index, k);
  return board.Board[p.row][p.column];
}

std::string lineName(bool inRow, int index, bool capital) {
  std::string name = inRow ? (capital ? "Row " : "row ") : (capital ? "Column " : "column ");
  name += std::to_string(index);
  return name;
}

// "[0,0], [0,1] and [0,2]"
std::string listed(const std::vector<Position>& cells) {
  std::string text;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) text += k + 1 == cells.size() ? " and " : ", ";
    text += PositionText(cells[k]);
  }
  return text;
}

// Every line of a board as line bits, LineBits words enough for its length
// (one up to side 64): word w of a line holds its cells 64w to 64w + 63.
class WideLines {
 public:
  explicit WideLines(const Zerone& board)
      : side_(board.Size), words_(std::max(1, (board.Size + 63) / 64)), lastMask_(FullMask(side_ - 64 * (words_ - 1))) {
    // Boards of one word a line, nearly all, keep their lines here.
    const std::size_t count = 2 * static_cast<std::size_t>(side_) * static_cast<std::size_t>(words_);
    if (count <= kInline) {
      lines_ = inline_;
    } else {
      wide_.resize(count);
      lines_ = wide_.data();
    }
    std::fill(lines_, lines_ + count, LineBits{});
    for (int row = 0; row < side_; ++row) {
      LineBits* rowWords = lines_ + offset(true, row);
      const Cell* cells = board.Board[row];
      for (int column = 0; column < side_; ++column)
        if (cells[column].Defined) {
          set(rowWords[column / 64], column % 64, cells[column].Value);
          set(lines_[offset(false, column) + static_cast<std::size_t>(row / 64)], row % 64, cells[column].Value);
        }
    }
  }

  int words() const { return words_; }
  const LineBits* line(bool inRow, int index) const { return lines_ + offset(inRow, index); }

  // Whether the line holds every digit. `words` is words(), which callers
  // may know at compile time (1).
  bool full(bool inRow, int index, int words) const {
    const LineBits* line = this->line(inRow, index);
    for (int w = 0; w + 1 < words; ++w)
      if (line[w].defined() != ~std::uint64_t{0}) return false;
    return line[words - 1].defined() == lastMask_;
  }

  bool sameOnes(bool inRow, int a, int b, int words) const {
    const LineBits *x = line(inRow, a), *y = line(inRow, b);
    for (int w = 0; w < words; ++w)
      if (x[w].ones != y[w].ones) return false;
    return true;
  }

 private:
  std::size_t offset(bool inRow, int index) const {
    return (static_cast<std::size_t>(inRow ? 0 : side_) + static_cast<std::size_t>(index)) * words_;
  }
  static void set(LineBits& word, int bit, int digit) { (digit ? word.ones : word.zeros) |= std::uint64_t{1} << bit; }

  static constexpr std::size_t kInline = 2 * kMaxSide;
  int side_;
  int words_;
  std::uint64_t lastMask_;      // the cells of a line's last word
  LineBits inline_[kInline];     // the rows, then the columns, of a board of one word a line
  std::vector<LineBits> wide_;   // the same for wider boards
  LineBits* lines_;
};

// Whether the digit stands three times in a row anywhere in the line:
// each word with the two cells after it, from the next word.
bool hasRunOfThree(const LineBits* words, int wordCount, int digit) {
  for (int w = 0; w < wordCount; ++w) {
    const std::uint64_t here = words[w].of(digit), next = w + 1 < wordCount ? words[w + 1].of(digit) : 0;
    if ((here & (here >> 1 | next << 63) & (here >> 2 | next << 62)) != 0) return true;
  }
  return false;
}

// A run of one digit, cells [start, end).
struct Run {
  int start, end, digit;
};

// The line's runs of three or more equal digits, in the order they start.
std::vector<Run> runsOfThree(const LineBits* words, int wordCount) {
  std::vector<Run> runs;
  for (int digit = 0; digit < 2; ++digit) {
    if (!hasRunOfThree(words, wordCount, digit)) continue;
    int start = -1, last = -2;  // the run being followed, and its last cell
    const auto close = [&] {
      if (start >= 0 && last - start >= 2) runs.push_back({start, last + 1, digit});
    };
    for (int w = 0; w < wordCount; ++w)
      for (std::uint64_t m = words[w].of(digit); m != 0; m &= m - 1) {
        const int k = 64 * w + std::countr_zero(m);
        if (k != last + 1) {
          close();
          start = k;
        }
        last = k;
      }
    close();
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.start < b.start; });
  return runs;
}

}  // namespace

const char* RuleName(Rule rule) {
  switch (rule) {
    case Rule::ThreeInARow: return "three-in-a-row";
    case Rule::TooMany: return "too-many";
    case Rule::EqualLines: return "equal-lines";
    case Rule::Sign: return "sign";
  }
  return "";
}

std::optional<RuleBreak> FindRuleBreak(const Zerone& board) {
  auto [complete, err] = board.Validate();
  const auto* found = dynamic_cast<const validationError*>(RootCause(err).get());
  if (!found || found->ErrorType == ErrorNone) return std::nullopt;
  RuleBreak broken{static_cast<Rule>(found->ErrorType), found->LineNumber.has_value(),
                   found->LineNumber.value_or(found->ColumnNumber.value_or(0)), -1, found->CellValue.value_or(0), {}};
  const int n = board.Size;
  const auto holds = [&](int line, int k, int digit) {
    const Cell& cell = at(board, broken.inRow, line, k);
    return cell.Defined && cell.Value == digit;
  };
  switch (broken.rule) {
    case Rule::ThreeInARow:
      for (int k = 0; k + 2 < n && broken.cells.empty(); ++k)
        if (holds(broken.index, k, broken.digit) && holds(broken.index, k + 1, broken.digit) &&
            holds(broken.index, k + 2, broken.digit))
          for (int j = k; j < k + 3; ++j) broken.cells.push_back(cellOf(broken.inRow, broken.index, j));
      break;
    case Rule::TooMany:
      for (int k = 0; k < n; ++k)
        if (holds(broken.index, k, broken.digit)) broken.cells.push_back(cellOf(broken.inRow, broken.index, k));
      break;
    case Rule::Sign: break;
    case Rule::EqualLines:
      for (int other = 0; other < broken.index && broken.other < 0; ++other) {
        bool same = true;
        for (int k = 0; k < n && same; ++k) {
          const Cell& a = at(board, broken.inRow, other, k);
          same = a.Defined && holds(broken.index, k, a.Value);
        }
        if (same) broken.other = other;
      }
      for (int k = 0; k < n; ++k) broken.cells.push_back(cellOf(broken.inRow, broken.index, k));
      break;
  }
  return broken;
}

namespace {

// Lines of one word (every side to 64) with the word count known to the
// compiler, which then drops the loops over words.
template <bool kOneWord>
std::vector<RuleBreak> findRuleBreaks(const Zerone& board, const WideLines& lines) {
  const int n = board.Size, W = kOneWord ? 1 : lines.words();
  std::vector<RuleBreak> found;
  for (int index = 0; index < n; ++index) {
    for (const bool inRow : {true, false}) {
      const LineBits* words = lines.line(inRow, index);
      // Most lines have no run: asked first, it spares them the list.
      if (hasRunOfThree(words, W, 0) || hasRunOfThree(words, W, 1))
        for (const Run& run : runsOfThree(words, W)) {
          RuleBreak broken{Rule::ThreeInARow, inRow, index, -1, run.digit, {}};
          for (int k = run.start; k < run.end; ++k) broken.cells.push_back(cellOf(inRow, index, k));
          found.push_back(std::move(broken));
        }
      for (int digit = 0; digit < 2; ++digit) {
        int count = 0;
        for (int w = 0; w < W; ++w) count += std::popcount(words[w].of(digit));
        if (2 * count <= n) continue;
        RuleBreak broken{Rule::TooMany, inRow, index, -1, digit, {}};
        for (int w = 0; w < W; ++w)
          for (std::uint64_t m = words[w].of(digit); m != 0; m &= m - 1)
            broken.cells.push_back(cellOf(inRow, index, 64 * w + std::countr_zero(m)));
        found.push_back(std::move(broken));
      }
      if (!lines.full(inRow, index, W)) continue;
      for (int other = 0; other < index; ++other) {
        if (!lines.sameOnes(inRow, index, other, W) || !lines.full(inRow, other, W)) continue;
        RuleBreak broken{Rule::EqualLines, inRow, index, other, 0, {}};
        for (int k = 0; k < n; ++k) broken.cells.push_back(cellOf(inRow, index, k));
        found.push_back(std::move(broken));
        break;
      }
    }
  }
  return found;
}

}  // namespace

std::vector<RuleBreak> FindRuleBreaks(const Zerone& board) {
  const WideLines lines(board);
  return lines.words() == 1 ? findRuleBreaks<true>(board, lines) : findRuleBreaks<false>(board, lines);
}

std::string DescribeBreak(const RuleBreak& broken) {
  const std::string line = lineName(broken.inRow, broken.index, true), digit = std::to_string(broken.digit);
  switch (broken.rule) {
    case Rule::ThreeInARow:
      return line + " holds three " + digit + "s in a row: " + listed(broken.cells) + ".";
    case Rule::TooMany:
      return line + " holds more than half its cells of " + digit + ": " + listed(broken.cells) + ".";
    case Rule::EqualLines:
      return line + " repeats " + lineName(broken.inRow, broken.other, false) + ".";
    case Rule::Sign:
      return PositionText(broken.cells[0]) + " and " + PositionText(broken.cells[1]) + " are joined by " +
             SignChar(broken.sign) + ", but hold " + std::to_string(broken.digit) + " and " +
             std::to_string(broken.sign == SignKind::Equal ? 1 - broken.digit : broken.digit) + ".";
  }
  return {};
}

}  // namespace zerone
