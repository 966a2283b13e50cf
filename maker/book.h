// A printable book of puzzles: a title page, a page of rules with a solved
// example, a table of contents when there is more than one section, then
// a section per grade and side (each page headed by the grade's name and
// stars, several puzzles to a page), the solutions at the back smaller and
// more to a page, page numbers at the foot, margins for binding, the font
// embedded and the document's information filled in.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "zerone/error.h"
#include "zerone/board.h"

namespace maker {

struct BookPuzzle {
  int number;         // as printed, from 1
  int level;          // its grade, on the scale
  std::string grade;  // the grade's name
  zerone::Board puzzle, solution;  // a classic square board, or one of another rule set
};

// A page's size: the ISO and US papers, the trims self-publishers print
// (in inches: 5x8, 5.5x8.5, 6x9, 7x10, 8x10, 8.25x11, 8.5x11), or any.
struct Paper {
  double width, height;  // millimetres
  // Pages about as narrow as A5 or narrower hold fewer grids a page.
  bool small() const { return width < 160; }
};
constexpr Paper kA4{210, 297}, kLetter{215.9, 279.4}, kA5{148, 210};

// A paper by its name, in any case ("a4", "letter", "a5", "6x9"), or its
// width and height with a unit ("6x9in", "152x229mm"), each 100 to 450 mm;
// none for another text.
std::optional<Paper> ParsePaper(const std::string& text);

// The TrueType font a book embeds unless told (Debian's fonts-dejavu-core:
// Latin, Greek and Cyrillic).
constexpr const char* kBookFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct BookInfo {
  std::string title;  // empty: the language's "Binary puzzles"
  std::string subtitle, author;  // none when empty
  Paper paper = kA4;
  // Millimetres added to the inner margin, beside the spine; unset, as the
  // page count asks (GutterForPages).
  std::optional<double> binding;
  // The pages besides the puzzles (off for worksheets), and the "Made
  // with zerone" line on the title page.
  bool titlePage = true, rulesPage = true, solutions = true, credit = true;
  int perPage = 0;        // puzzles on a page; 0: as many as their side allows
  int pagesMultiple = 2;  // the page count a multiple of it, blank pages at the end
  std::string imprint;    // the publisher's text, on the page after the title; none when empty
  std::string font = kBookFont;
  std::string language = "en";  // en, nl, fr or de
  int volume = 0;               // "Volume 2" on the title page; 0: a book alone
};

// Writes the book of the puzzles, in their order (sections are runs of one
// grade and side), to `fileName` ("-": standard output) as
// common::WriteOutputFile writes: a regular file whole or not at all.
// `pageDone` is called after each page.
zerone::Error WriteBook(const std::vector<BookPuzzle>& puzzles, const BookInfo& info, const std::string& fileName,
                        const std::function<void()>& pageDone);

// The number of pages WriteBook draws for these puzzles.
int BookPages(std::span<const BookPuzzle> puzzles, const BookInfo& info);

}  // namespace maker
