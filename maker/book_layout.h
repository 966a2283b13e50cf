// Where everything in a book goes: its pages in order and, on the pages of
// grids, the sections one after another, each under its heading, in
// millimetres from the top-left corner of a page.
#pragma once

#include <span>
#include <vector>

#include "maker/book.h"

namespace maker {

constexpr double kMargin = 15;  // top, bottom and outer
constexpr double kFooter = 10;  // the page number's band
constexpr double kGap = 6;      // between grids

// A section's heading, and a grid's label above it, on pages of puzzles
// and in the answer key.
constexpr double kSectionHead = 14, kKeyHead = 9;
constexpr double kLabel = 8, kKeyLabel = 5;

// A run of puzzles of one grade, size and rule set.
struct Section {
  int first, count;  // puzzles
};
std::vector<Section> BookSections(std::span<const BookPuzzle> puzzles);

// How a section's grids are set: so many to a row, cells so large, each
// row so tall with the labels and the gap under it, at most so many on a
// page (what --per-page asks; 0: as many as fit).
struct GridRows {
  int columns;
  double cell, rowHeight;
  int perPage = 0;
};

enum class PageKind { Title, Imprint, Rules, Contents, Puzzles, Solutions, Blank };

// A section's grids on a page: `count` of them from its puzzle `first`,
// under the section's heading, which starts at `top`.
struct Block {
  int section, first, count;
  double top;
};

struct Page {
  PageKind kind;
  int entry = -1;             // a contents page's first line
  std::vector<Block> blocks;  // a page of grids
};

struct BookLayout {
  double binding;  // millimetres added to the inner margin
  std::vector<Section> sections;
  std::vector<GridRows> puzzles, solutions;  // by section
  std::vector<Page> pages;
  // The text area's left edge on page k (from 0) and its width: the inner
  // margin, beside the spine, is on the left of a right-hand page. Marks
  // keep more than half a grid's frame inside the margins, where outlines and
  // glyphs reach past the place they are drawn at.
  double left(int k) const { return (k % 2 == 0 ? kMargin + binding : kMargin) + kInset; }
  double width(const Paper& paper) const { return paper.width - 2 * kMargin - binding - 2 * kInset; }
  static constexpr double kInset = 0.5;
};

// The inner margin's addition for a book of so many pages, as print
// services ask of a perfect-bound book (KDP's table): 0.375 in up to 150
// pages, 0.5 in to 300, 0.625 in to 500, 0.75 in to 700, 0.875 in beyond.
double GutterForPages(int pages);

// The bottom of the area grids and text may fill.
inline double AreaBottom(const Paper& paper) { return paper.height - kMargin - kFooter; }

// Where the contents' entries go: the first's baseline, the step between
// them, how many a page holds.
constexpr double kContentsTop = kMargin + 24, kContentsLine = 7;
int ContentsPerPage(const Paper& paper);

BookLayout LayOutBook(std::span<const BookPuzzle> puzzles, const BookInfo& info);

}  // namespace maker
