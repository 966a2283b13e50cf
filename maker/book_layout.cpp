#include "maker/book_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace maker {
namespace {

// Heights compared with room to spare for rounding.
constexpr double kSlack = 1e-6;

int longerSide(const zerone::Board& board) { return std::max(board.width(), board.height()); }

// Puzzles to a page by side, as columns by rows: grids large enough to
// write in.
std::pair<int, int> puzzleSlots(int side, const Paper& paper) {
  if (paper.small()) {
    if (side <= 8) return {2, 2};
    if (side <= 14) return {1, 2};
    return {1, 1};
  }
  if (side <= 10) return {2, 3};
  if (side <= 14) return {2, 2};
  if (side <= 20) return {1, 2};
  return {1, 1};
}

// Cells for `columns` by `rows` grids of w x h on a page under one heading.
double cellFor(int columns, int rows, int w, int h, double width, double height, double head, double label) {
  const double slotWidth = width / columns, slotHeight = (height - head) / rows;
  return std::min((slotWidth - kGap) / w, (slotHeight - label - kGap) / h);
}

GridRows puzzleRows(const zerone::Board& board, const BookInfo& info, double width) {
  const int w = board.width(), h = board.height();
  const double height = AreaBottom(info.paper) - kMargin;
  auto [columns, rows] = puzzleSlots(longerSide(board), info.paper);
  if (info.perPage > 0) {
    // The arrangement of so many that gives the largest cells.
    double best = 0;
    for (int c = 1; c <= info.perPage; ++c) {
      const int r = (info.perPage + c - 1) / c;
      if (const double cell = cellFor(c, r, w, h, width, height, kSectionHead, kLabel); cell > best)
        best = cell, columns = c, rows = r;
    }
  }
  const double cell = cellFor(columns, rows, w, h, width, height, kSectionHead, kLabel);
  return {columns, cell, kLabel + cell * h + kGap, info.perPage};
}

// The answer key: small cells, as many to a row as fit, so that a page
// holds a dozen solutions or more up to side 10.
GridRows keyRows(const zerone::Board& board, const BookInfo& info, double width) {
  constexpr double kKeyCell = 3.2, kLargestKeyCell = 4.5;
  const int w = board.width(), h = board.height();
  const double height = AreaBottom(info.paper) - kMargin;
  const int columns = std::max(1, static_cast<int>((width + kGap) / (w * kKeyCell + kGap)));
  const double cell = std::min({kLargestKeyCell, cellFor(columns, 1, w, h, width, height, kKeyHead, kKeyLabel)});
  return {columns, cell, kKeyLabel + cell * h + kGap, 0};
}

// The sections' grids one after another: a section goes on under its
// heading where the page has room for the heading and a row, else on the
// next page; a page that goes on with a section repeats its heading.
void flow(const std::vector<Section>& sections, const std::vector<GridRows>& rows, PageKind kind, double head,
          const Paper& paper, std::vector<Page>& pages) {
  const double bottom = AreaBottom(paper) + kSlack;
  bool open = false;  // a page of this kind to go on with
  double y = 0;
  int onPage = 0;
  for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
    const GridRows& g = rows[s];
    for (int next = sections[s].first, left = sections[s].count; left > 0;) {
      const bool full = g.perPage > 0 && onPage >= g.perPage;
      if (!open || y + head + g.rowHeight > bottom || full) {
        pages.push_back({kind, -1, {}});
        open = true, y = kMargin, onPage = 0;
      }
      const int fit = static_cast<int>((bottom - y - head) / g.rowHeight) * g.columns;
      // A fresh page holds a row whatever the rounding.
      int count = std::min(left, std::max(fit, onPage == 0 ? g.columns : 0));
      if (g.perPage > 0) count = std::min(count, g.perPage - onPage);
      pages.back().blocks.push_back({s, next, count, y});
      y += head + ((count + g.columns - 1) / g.columns) * g.rowHeight;
      onPage += count, next += count, left -= count;
    }
  }
}

BookLayout layOut(std::span<const BookPuzzle> puzzles, const BookInfo& info, double binding) {
  BookLayout book{binding, BookSections(puzzles), {}, {}, {}};
  const double width = book.width(info.paper);
  for (const Section& s : book.sections) {
    book.puzzles.push_back(puzzleRows(puzzles[s.first].puzzle, info, width));
    book.solutions.push_back(keyRows(puzzles[s.first].puzzle, info, width));
  }
  std::vector<Page>& pages = book.pages;
  if (info.titlePage) pages.push_back({PageKind::Title, -1, {}});
  if (!info.imprint.empty()) pages.push_back({PageKind::Imprint, -1, {}});
  if (info.rulesPage) pages.push_back({PageKind::Rules, -1, {}});
  const int lines = static_cast<int>(book.sections.size()) + (info.solutions ? 1 : 0);
  if (book.sections.size() > 1)
    for (int first = 0; first < lines; first += ContentsPerPage(info.paper)) pages.push_back({PageKind::Contents, first, {}});
  flow(book.sections, book.puzzles, PageKind::Puzzles, kSectionHead, info.paper, pages);
  if (info.solutions) flow(book.sections, book.solutions, PageKind::Solutions, kKeyHead, info.paper, pages);
  // Printers bind leaves, or signatures of several: blank pages at the end.
  while (pages.size() % static_cast<std::size_t>(std::max(1, info.pagesMultiple)) != 0) pages.push_back({PageKind::Blank, -1, {}});
  return book;
}

}  // namespace

std::vector<Section> BookSections(std::span<const BookPuzzle> puzzles) {
  std::vector<Section> found;
  const auto shape = [&](int k) {
    const zerone::Board& p = puzzles[k].puzzle;
    return std::tuple(puzzles[k].level, p.width(), p.height(), p.rules());
  };
  for (int k = 0; k < static_cast<int>(puzzles.size()); ++k) {
    if (!found.empty() && shape(k) == shape(k - 1)) ++found.back().count;
    else found.push_back({k, 1});
  }
  return found;
}

double GutterForPages(int pages) {
  constexpr double kInch = 25.4;
  if (pages <= 150) return 0.375 * kInch;
  if (pages <= 300) return 0.5 * kInch;
  if (pages <= 500) return 0.625 * kInch;
  if (pages <= 700) return 0.75 * kInch;
  return 0.875 * kInch;
}

int ContentsPerPage(const Paper& paper) {
  // The last page keeps room for the gap before "Solutions".
  return static_cast<int>((AreaBottom(paper) - kContentsTop - 3) / kContentsLine);
}

BookLayout LayOutBook(std::span<const BookPuzzle> puzzles, const BookInfo& info) {
  if (info.binding) return layOut(puzzles, info, *info.binding);
  // The gutter depends on the page count, which a wider gutter can only
  // raise: from the narrowest on, until the count keeps its gutter.
  BookLayout book = layOut(puzzles, info, GutterForPages(0));
  for (double gutter; (gutter = GutterForPages(static_cast<int>(book.pages.size()))) > book.binding;)
    book = layOut(puzzles, info, gutter);
  return book;
}

}  // namespace maker
