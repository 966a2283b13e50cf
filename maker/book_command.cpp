// zerone-maker book: a catalogue of puzzles as a printable book.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <variant>

#include "maker/arguments.h"
#include "maker/book.h"
#include "maker/commands.h"
#include "maker/catalogue.h"
#include "maker/progress.h"
#include "zerone/grade.h"

namespace maker {
namespace {

struct Entry {
  BookPuzzle puzzle;
  int level;
};

// One catalogue line as a puzzle with its solution and grade, graded here;
// the fault otherwise. A side, grade or level the line gives must be the
// puzzle's (with `regrade`, the grade and level given are set aside).
std::variant<Entry, std::string> readEntry(const std::string& line, bool regrade) {
  auto read = ReadCatalogueLine(line);
  if (auto* fault = std::get_if<std::string>(&read)) return *fault;
  const CatalogueLine& fields = std::get<CatalogueLine>(read);
  auto [puzzle, err] = zerone::NewFromString(fields.puzzle);
  if (err) return "not a puzzle: " + err->Error();
  if (fields.side && *fields.side != puzzle->Size)
    return "field \"side\": " + std::to_string(*fields.side) + ", but the puzzle has side " + std::to_string(puzzle->Size);
  auto [count, countErr] = puzzle->CountSolutions(2, 0);
  if (countErr) return countErr->Error();
  if (count != 1) return std::string(count == 0 ? "the puzzle has no solution" : "the puzzle has several solutions");
  auto [solution, solveErr] = puzzle->Clone().TrySolveRecurse(nullptr, 0);
  if (solveErr) return solveErr->Error();
  if (fields.solution && *fields.solution != solution->ToString())
    return std::string("the solution given is not the puzzle's");
  auto [grading, gradeErr] = zerone::GradeBoard(*puzzle);
  if (gradeErr) return gradeErr->Error();
  const zerone::GradeLevel& graded = zerone::GradeScale()[grading->level - 1];
  const std::string grades = std::string(", but the puzzle grades ") + graded.name + " (level " + std::to_string(graded.level) + ")";
  if (fields.grade && !regrade) {
    const std::optional<int> named = zerone::ParseGrade(*fields.grade);
    if (!named) return "field \"grade\": unknown grade \"" + *fields.grade + "\" (see 'zerone-maker grade --scale')";
    if (*named != graded.level) return "field \"grade\": \"" + *fields.grade + "\"" + grades;
  }
  if (fields.level && !regrade && *fields.level != graded.level)
    return "field \"level\": " + std::to_string(*fields.level) + grades;
  return Entry{{0, graded.name, *puzzle, *solution}, graded.level};
}

}  // namespace

Status BookCommand(const Command& command, const std::vector<std::string>& args) {
  std::string out, paperText = "a4", sort;
  bool quiet = false, regrade = false;
  const std::vector<Option> table = {
      {"--out", "FILE", "the PDF file to write", &out},
      {"--paper", "SIZE", "a4 (the default) or letter", &paperText},
      {"--sort", "grade", "puzzles easiest first, in catalogue order within a grade", &sort},
      {"--regrade", "", "print the grades graded here, whatever the catalogue says", &regrade},
      {"--quiet", "", "no progress line on a terminal", &quiet},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (out.empty()) return UsageError(command, "--out is required");
  if (paperText != "a4" && paperText != "letter") return UsageError(command, "--paper takes a4 or letter");
  if (!sort.empty() && sort != "grade") return UsageError(command, "--sort takes grade");
  std::vector<std::string> files = parsed.operands;
  if (files.empty()) files.push_back("-");

  std::vector<Entry> entries;
  for (const std::string& file : files) {
    std::ifstream opened;
    if (file != "-") {
      opened.open(file);
      if (!opened) return Fail(command, file + ": cannot be read");
    }
    std::istream& in = file == "-" ? std::cin : opened;
    const std::string name = file == "-" ? "standard input" : file;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      auto read = readEntry(line, regrade);
      if (auto* fault = std::get_if<std::string>(&read))
        return Fail(command, name + ":" + std::to_string(number) + ": " + *fault);
      entries.push_back(std::get<Entry>(std::move(read)));
    }
    if (in.bad()) return Fail(command, name + ": cannot be read");
  }
  if (entries.empty()) return Fail(command, "the catalogue holds no puzzle");
  if (!sort.empty())
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.level < b.level; });
  std::vector<BookPuzzle> puzzles;
  for (Entry& entry : entries) {
    entry.puzzle.number = static_cast<int>(puzzles.size()) + 1;
    puzzles.push_back(std::move(entry.puzzle));
  }

  Progress progress("pages", static_cast<std::uint64_t>(BookPages(puzzles)), quiet);
  const zerone::Error err =
      WriteBook(puzzles, paperText == "letter" ? Paper::Letter : Paper::A4, out, [&] { progress.advance(); });
  if (err) return Fail(command, err->Error());
  return kSuccess;
}

}  // namespace maker
