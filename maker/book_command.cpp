// zerone-maker book: a catalogue of puzzles as a printable book.
#include <cctype>
#include <cstdlib>
#include <regex>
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
  // Told apart from an empty value, which is refused.
  constexpr const char* kUnset = "\x01";
  std::string out, paperText = "a4", sort, bindingText = kUnset;
  BookInfo info;
  bool quiet = false, regrade = false, duplicates = false, noTitle = false, noRules = false, noSolutions = false,
       noCredit = false;
  const std::vector<Option> table = {
      {"--out", "FILE", "the PDF file to write", &out},
      {"--paper", "SIZE", "a4 (the default), letter, a5, a trim in inches (5x8, 5.5x8.5, 6x9, 7x10, 8x10, 8.25x11, "
                          "8.5x11) or WxH with in or mm; in any case", &paperText},
      {"--title", "T", "the book's title (Binary puzzles)", &info.title},
      {"--subtitle", "S", "a line under the title: a subtitle or an edition", &info.subtitle},
      {"--author", "A", "the author, on the title page and in the document's information", &info.author},
      {"--binding", "MM", "millimetres added to the inner margins, beside the spine (8; 0 to 40)", &bindingText},
      {"--sort", "grade", "puzzles easiest first, in catalogue order within a grade", &sort},
      {"--regrade", "", "print the grades graded here, whatever the catalogue says", &regrade},
      {"--no-title", "", "no title page (a worksheet)", &noTitle},
      {"--no-rules", "", "no page of rules", &noRules},
      {"--no-solutions", "", "no solutions", &noSolutions},
      {"--no-credit", "", "no \"Made with zerone\" line on the title page", &noCredit},
      {"--allow-duplicates", "", "a puzzle met twice is kept twice (refused by default)", &duplicates},
      {"--quiet", "", "no progress line on a terminal", &quiet},
  };
  const Arguments parsed = ParseArguments(table, args);
  if (std::optional<Status> done = HelpOrUsageError(command, table, parsed)) return *done;
  if (out.empty()) return UsageError(command, "--out is required");
  const std::optional<Paper> paper = ParsePaper(paperText);
  if (!paper)
    return UsageError(command, "--paper takes a4, letter, a5, a trim (5x8, 5.5x8.5, 6x9, 7x10, 8x10, 8.25x11, 8.5x11) or "
                               "WxH with in or mm, each side 100 to 450 mm, not \"" + paperText + "\"");
  info.paper = *paper;
  info.titlePage = !noTitle;
  info.rulesPage = !noRules;
  info.solutions = !noSolutions;
  info.credit = !noCredit;
  if (bindingText != kUnset) {
    // Decimal millimetres alone, as every other option reads its numbers:
    // no hex, no exponent, nothing empty.
    const bool decimal = std::regex_match(bindingText, std::regex("[0-9]+(\\.[0-9]+)?"));
    info.binding = decimal ? std::strtod(bindingText.c_str(), nullptr) : -1;
    if (!(info.binding >= 0 && info.binding <= 40))
      return UsageError(command, "--binding takes millimetres from 0 to 40, not \"" + bindingText + "\"");
  }
  if (!sort.empty() && sort != "grade") return UsageError(command, "--sort takes grade");

  // In sections: --sort grade asks no more.
  auto read = ReadCatalogueInBookOrder(parsed.operands, regrade, duplicates);
  if (auto* fault = std::get_if<std::string>(&read)) return Fail(command, *fault);
  std::vector<CatalogueEntry>& entries = std::get<std::vector<CatalogueEntry>>(read);
  std::vector<BookPuzzle> puzzles;
  for (CatalogueEntry& entry : entries)
    puzzles.push_back({static_cast<int>(puzzles.size()) + 1, entry.level, entry.grade, std::move(entry.puzzle),
                       std::move(entry.solution)});

  Progress progress("pages", static_cast<std::uint64_t>(BookPages(puzzles, info)), quiet);
  const zerone::Error err = WriteBook(puzzles, info, out, [&] { progress.advance(); });
  if (err) return Fail(command, err->Error());
  return kSuccess;
}

}  // namespace maker
