// A catalogue's puzzles checked and graded here, for the programs that
// publish them (book, site): each must have exactly one solution, and any
// side, grade, level or solution its line gives must be the puzzle's.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "zerone/zerone.h"

namespace maker {

struct CatalogueEntry {
  zerone::Zerone puzzle, solution;
  int level;
  const char* grade;  // the level's name
};

// The puzzles of `files` in order ("-" is standard input), or the fault
// with its file and line: "c.jsonl:3: field \"grade\": ...". With
// `regrade`, the grade and level lines give are set aside.
std::variant<std::vector<CatalogueEntry>, std::string> ReadCatalogueEntries(const std::vector<std::string>& files,
                                                                            bool regrade);

// The puzzles in the book's order, which numbers them from 1 for the book,
// the site and the drawn files alike: a section a grade, easiest first,
// within it a side, smallest first, and catalogue order within each.
void SortAsTheBook(std::vector<CatalogueEntry>& entries);

}  // namespace maker
