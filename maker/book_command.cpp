// zerone-maker book: a catalogue of puzzles as a printable book.
#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>

#include "maker/arguments.h"
#include "maker/book.h"
#include "maker/commands.h"
#include "maker/catalogue_entries.h"
#include "maker/progress.h"
#include "zerone/grade.h"

namespace maker {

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

  auto read = ReadCatalogueEntries(files, regrade);
  if (auto* fault = std::get_if<std::string>(&read)) return Fail(command, *fault);
  std::vector<CatalogueEntry>& entries = std::get<std::vector<CatalogueEntry>>(read);
  if (entries.empty()) return Fail(command, "the catalogue holds no puzzle");
  if (!sort.empty())
    std::stable_sort(entries.begin(), entries.end(), [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.level < b.level; });
  std::vector<BookPuzzle> puzzles;
  for (CatalogueEntry& entry : entries)
    puzzles.push_back({static_cast<int>(puzzles.size()) + 1, entry.grade, std::move(entry.puzzle), std::move(entry.solution)});

  Progress progress("pages", static_cast<std::uint64_t>(BookPages(puzzles)), quiet);
  const zerone::Error err =
      WriteBook(puzzles, paperText == "letter" ? Paper::Letter : Paper::A4, out, [&] { progress.advance(); });
  if (err) return Fail(command, err->Error());
  return kSuccess;
}

}  // namespace maker
