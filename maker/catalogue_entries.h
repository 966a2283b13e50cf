// A catalogue's puzzles checked and graded here, for the programs that
// publish them (book, site): each must have exactly one solution, and any
// side, grade, level or solution its line gives must be the puzzle's.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "zerone/board.h"

namespace maker {

struct CatalogueEntry {
  zerone::Board puzzle, solution;  // a classic square board, or one of another rule set
  int level;
  const char* grade;  // the level's name
  std::string line;   // as the catalogue has it, for the fields of its own
  std::string where;  // "c.jsonl:3"
  std::size_t order;  // its place in the catalogue, from 0
};

// The puzzles of `files` ("-", or none, is standard input) in the book's
// order, which numbers them from 1 for the book, the site and the drawn
// files alike: a section a grade, easiest first, within it a size,
// smallest first, then classic before the other rule sets, and catalogue
// order within each. Or the fault, with its
// file and line: "c.jsonl:3: field \"grade\": ...", or "the catalogue
// holds no puzzle". With `regrade`, the grade and level lines give are
// set aside. A puzzle met twice is refused with both its places ("b.jsonl:7:
// the same puzzle as a.jsonl:3") unless `duplicates` allows it. The lines
// are graded on every core; the fault named is the first in the files.
std::variant<std::vector<CatalogueEntry>, std::string> ReadCatalogueInBookOrder(std::vector<std::string> files,
                                                                                bool regrade, bool duplicates = false);

}  // namespace maker
