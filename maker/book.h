// A printable book of puzzles: several to a page by side, each headed by
// its number and grade, the solutions at the back in smaller grids, page
// numbers at the foot, the font embedded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zerone/error.h"
#include "zerone/zerone.h"

namespace maker {

struct BookPuzzle {
  int number;         // as printed, from 1
  std::string grade;  // its name
  zerone::Zerone puzzle, solution;
};

enum class Paper { A4, Letter };

// The TrueType font the book embeds (Debian's fonts-dejavu-core).
constexpr const char* kBookFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Writes the book to `fileName` ("-": standard output) as
// common::WriteOutputFile writes: a regular file whole or not at all.
// `pageDone` is called after each page.
zerone::Error WriteBook(const std::vector<BookPuzzle>& puzzles, Paper paper, const std::string& fileName,
                        const std::function<void()>& pageDone);

// The number of pages WriteBook draws for these puzzles.
int BookPages(const std::vector<BookPuzzle>& puzzles);

}  // namespace maker
