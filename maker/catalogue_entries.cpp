/*
 * Turns catalogue files into a checked, graded and sorted list of puzzles in three passes. The
 * first reads the lines of the files into memory, each with its place. In the second, threads
 * claim lines from a shared counter and leave an entry or a fault in each line's own slot. The
 * third walks the slots on one thread, in input order, to report a fault, refuse duplicates and
 * number the entries before the sort. Lines may finish grading out of order, so it is this last
 * walk that keeps the result independent of thread timing.
 */
#include "maker/catalogue_entries.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <fstream>
#include <utility>
#include <iostream>

#include "maker/catalogue.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"
#include "zerone/search.h"
#include <tuple>
#include <unordered_map>

namespace maker {
namespace {

// One catalogue line as a puzzle with its solution and grade, graded here;
// the fault otherwise. A side, grade or level the line gives must be the
// puzzle's (with `regrade`, the grade and level given are set aside).
std::variant<CatalogueEntry, std::string> readEntry(std::string line, bool regrade) {
  auto read = ReadCatalogueLine(line);
  if (auto* fault = std::get_if<std::string>(&read)) return *fault;
  const CatalogueLine& fields = std::get<CatalogueLine>(read);
  std::optional<zerone::Board> puzzle;
  if (fields.board) {
    auto [board, err] = zerone::ReadBoard(*fields.board);
    if (err) return "field \"board\": " + err->Error();
    // Both fields describe one grid, so they must agree: a reader that knows only "puzzle" then
    // sees the same cells as one that reads "board".
    if (zerone::CellsText(*board) != fields.puzzle) return std::string("field \"board\": its cells are not the puzzle's");
    puzzle = std::move(board);
  } else {
    auto [classic, err] = zerone::NewFromString(fields.puzzle);
    if (err) return "not a puzzle: " + err->Error();
    puzzle = zerone::BoardOf(*classic);
  }
  // A side describes squares alone, so a 6x8 board with any "side" is refused, even 6.
  if (fields.side && (!puzzle->square() || *fields.side != puzzle->width()))
    return "field \"side\": " + std::to_string(*fields.side) + ", but the puzzle has side " + std::to_string(puzzle->width());
  if (puzzle->width() > zerone::kMaxSide || puzzle->height() > zerone::kMaxSide)
    return std::string("puzzles take sides up to 64");
  // Counting up to 2 is enough to tell none, one and several apart.
  auto [count, countErr] = zerone::CountSolutions(*puzzle, 2, 0);
  if (countErr) return countErr->Error();
  if (count != 1) return std::string(count == 0 ? "the puzzle has no solution" : "the puzzle has several solutions");
  // The count was exactly 1, so this is the only solution, and comparing its text with the one
  // given is a full check.
  auto [solution, solveErr] = zerone::Solve(*puzzle, 0);
  if (solveErr) return solveErr->Error();
  if (fields.solution && *fields.solution != zerone::CellsText(*solution))
    return std::string("the solution given is not the puzzle's");
  auto [grading, gradeErr] = zerone::GradeBoard(*puzzle);
  if (gradeErr) return gradeErr->Error();
  // Levels start at 1 and the scale's indexes at 0: level 3 is element 2.
  const zerone::GradeLevel& graded = zerone::GradeScale()[grading->level - 1];
  const std::string grades = std::string(", but the puzzle grades ") + graded.name + " (level " + std::to_string(graded.level) + ")";
  if (fields.grade && !regrade) {
    const std::optional<int> named = zerone::ParseGrade(*fields.grade);
    if (!named) return "field \"grade\": unknown grade \"" + *fields.grade + "\" (see 'zerone-maker grade --scale')";
    if (*named != graded.level) return "field \"grade\": \"" + *fields.grade + "\"" + grades;
  }
  if (fields.level && !regrade && *fields.level != graded.level)
    return "field \"level\": " + std::to_string(*fields.level) + grades;
  // The last two fields are placeholders; the caller sets the place and the order once the lines
  // are back in sequence.
  return CatalogueEntry{std::move(*puzzle), std::move(*solution), graded.level, graded.name, std::move(line), "", 0};
}

}  // namespace

std::variant<std::vector<CatalogueEntry>, std::string> ReadCatalogueInBookOrder(std::vector<std::string> files,
                                                                                bool regrade, bool duplicates) {
  if (files.empty()) files.push_back("-");
  // Every line first, then each checked and graded on every core, then
  // taken in order: the first fault reported is the first in the files.
  struct Line {
    std::string text, where;
  };
  std::vector<Line> lines;
  for (const std::string& file : files) {
    std::ifstream opened;
    if (file != "-") {
      opened.open(file);
      if (!opened) return file + ": cannot be read";
    }
    std::istream& in = file == "-" ? std::cin : opened;
    const std::string name = file == "-" ? "standard input" : file;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back({line, name + ":" + std::to_string(number)});
    // The loop ends the same way at the end of the file and on a read error; only the latter sets
    // this flag, and without the test a file cut short would pass as whole.
    if (in.bad()) return name + ": cannot be read";
  }
  // Slots start as empty faults. Those still empty after the threads finish all lie beyond the
  // first real fault, where the walk below stops, so an empty one is never reported.
  std::vector<std::variant<CatalogueEntry, std::string>> read(lines.size(), std::string());
  std::atomic<std::size_t> next{0}, firstFault{lines.size()};
  const auto work = [&] {
    // A thread stops only at a line past the earliest known fault. After a fault at index 9, index
    // 5 is still graded, and its fault would take precedence.
    for (std::size_t k; (k = next++) < lines.size() && k < firstFault;) {
      read[k] = readEntry(std::move(lines[k].text), regrade);
      if (read[k].index() == 1) {
        // Lowers firstFault to k unless it is already lower; a failed exchange reloads current.
        // From 9, k = 5 stores 5, while k = 12 changes nothing.
        for (std::size_t current = firstFault; k < current && !firstFault.compare_exchange_weak(current, k);) {
        }
      }
    }
  };
  std::vector<std::thread> workers;
  // One thread for each 64 lines begun, within the cores: 200 lines give 200 / 64 + 1 = 4. The
  // core count may be reported as 0, hence the max.
  const std::size_t threads = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), lines.size() / 64 + 1);
  // Starts at 1 because the calling thread does a share too.
  for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  std::vector<CatalogueEntry> entries;
  std::unordered_map<std::string, std::string> seen;  // a puzzle's one-line form to where it first stood
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (auto* fault = std::get_if<std::string>(&read[k])) return lines[k].where + ": " + *fault;
    CatalogueEntry& entry = std::get<CatalogueEntry>(read[k]);
    if (!duplicates) {
      const auto [first, fresh] = seen.emplace(zerone::OneLineText(entry.puzzle), lines[k].where);
      if (!fresh) return lines[k].where + ": the same puzzle as " + first->second + " (--allow-duplicates keeps both)";
    }
    entry.where = std::move(lines[k].where);
    entry.order = entries.size();
    entries.push_back(std::move(entry));
  }
  if (entries.empty()) return std::string("the catalogue holds no puzzle");
  // Compares level, then area, width and rules. A 6x8 and an 8x6 board both have 48 cells, so
  // width puts the 6 wide one first. Stability keeps catalogue order among equals.
  std::stable_sort(entries.begin(), entries.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) {
    const auto key = [](const CatalogueEntry& e) {
      return std::tuple(e.level, e.puzzle.width() * e.puzzle.height(), e.puzzle.width(), e.puzzle.rules());
    };
    return key(a) < key(b);
  });
  return entries;
}

}  // namespace maker
