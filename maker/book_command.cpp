// zerone-maker book: a catalogue of puzzles as a printable book, or as
// volumes of one under a page limit.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <variant>

#include "maker/arguments.h"
#include "maker/book.h"
#include "maker/book_layout.h"
#include "maker/book_words.h"
#include "maker/catalogue_entries.h"
#include "maker/commands.h"
#include "maker/progress.h"

namespace maker {
namespace {

// Cells smaller than this are hard to write a digit in.
constexpr double kSmallestComfortableCell = 4;
// Held against the size stat reports before the file is opened, so a mistaken path to a huge file
// is refused unread. The message in readImprint spells out the same limit.
constexpr std::uint64_t kLargestImprint = 64 * 1024;

// Whether the bytes are UTF-8 text, as the PDF's font encoding reads them.
bool isUtf8(const std::string& text) {
  for (std::size_t k = 0; k < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[k]);
    // The lead byte's top bits give the character's length: 0x41 is below 0x80 and stands alone,
    // 0xC3 >> 5 is 0x6 for two bytes, 0xE2 >> 4 is 0xe for three, 0xF0 >> 3 is 0x1e for four. A
    // continuation byte, 0x80 to 0xBF, fits none of these and gets 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    // The length is held against the end of the text before the loop below reads on, so a
    // character cut off at the end is refused and not read past. Leads 0xC0 and 0xC1 could only
    // spell ASCII in two bytes, which UTF-8 forbids.
    if (length == 0 || k + length > text.size() || (length == 2 && lead < 0xc2)) return false;
    for (int b = 1; b < length; ++b)
      if ((static_cast<unsigned char>(text[k + b]) & 0xc0) != 0x80) return false;
    k += length;
  }
  return true;
}

// The publisher's text for the imprint page: a regular file of UTF-8 text,
// its line ends as written, no trailing blank lines. The fault, if any.
std::optional<std::string> readImprint(const std::string& path, std::string& lines) {
  struct stat about {};
  // Only a regular file has a size that tells how much will be read; a directory, a pipe or a
  // device is refused here. stat follows links, so a link to a regular file will do.
  if (stat(path.c_str(), &about) != 0 || !S_ISREG(about.st_mode)) return "--imprint needs a readable file: " + path;
  if (static_cast<std::uint64_t>(about.st_size) > kLargestImprint) return "--imprint takes at most 64 KiB: " + path;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return "could not read " + path;
  if (!isUtf8(text)) return "--imprint needs UTF-8 text: " + path;
  // The caller's text is touched only once the checks have passed. Dropping each '\r' turns
  // "a\r\nb" into "a\nb"; a file of nothing but blank lines ends up empty, and layOut then adds no
  // imprint page.
  lines.clear();
  for (const char c : text)
    if (c != '\r') lines += c;
  while (!lines.empty() && (lines.back() == '\n' || lines.back() == ' ')) lines.pop_back();
  return std::nullopt;
}

// "book.pdf" as volume 2: "book-2.pdf".
std::string volumeFile(const std::string& out, int volume) {
  const std::size_t slash = out.find_last_of('/'), dot = out.find_last_of('.');
  // A dot starts an extension only after the last slash and not right behind it: "a.d/book"
  // becomes "a.d/book-2" and "a/.book" becomes "a/.book-2", where cutting at the dot would change
  // the directory or split a hidden file's name.
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string stem = extension ? out.substr(0, dot) : out, tail = extension ? out.substr(dot) : "";
  return stem + "-" + std::to_string(volume) + tail;
}

// The catalogue cut into volumes of at most `pages` pages each, in order:
// each takes as many puzzles as fit. The first puzzle of each volume, and
// the end; empty when one puzzle alone needs more pages.
std::vector<std::size_t> volumeStarts(const std::vector<BookPuzzle>& puzzles, const BookInfo& info, int pages) {
  // Boundaries, not only starts: volume v runs from starts[v] up to but not including starts[v +
  // 1], so n volumes give n + 1 entries.
  std::vector<std::size_t> starts = {0};
  while (starts.back() < puzzles.size()) {
    const std::size_t from = starts.back();
    // Measures the candidate volume as a book of its own, so its title, rules, contents, solutions
    // and blank pages count towards the limit.
    const auto fits = [&](std::size_t count) {
      return BookPages(std::span(puzzles).subspan(from, count), info) <= pages;
    };
    // The largest count that fits: pages grow with the puzzles.
    std::size_t low = 0, high = puzzles.size() - from;
    while (low < high) {
      // Rounding up is what ends the search: with low 3 and high 4, rounding down would try 3
      // again and again. For 100 puzzles of which 37 fit, the tries are 50, 25, 37, 43, 40 and 38,
      // leaving low and high at 37.
      const std::size_t middle = (low + high + 1) / 2;
      if (fits(middle)) low = middle;
      else high = middle - 1;
    }
    // Without this the same start would be pushed for ever. The empty result cannot be mistaken
    // for a cut, which holds at least the 0 it began with.
    if (low == 0) return {};
    starts.push_back(from + low);
  }
  return starts;
}

}  // namespace

// The options' values are checked before the catalogue is read, so a mistake in one costs little
// time. The puzzles are then numbered, laid out once for the warning about small cells, cut into
// volumes and written a volume at a time. A failed write returns at once and leaves the volumes
// before it in place.
Status BookCommand(const Command& command, const std::vector<std::string>& args) {
  // Told apart from an empty value, which is refused.
  constexpr const char* kUnset = "\x01";
  std::string out, paperText = "a4", sort, bindingText = kUnset, imprintFile = kUnset, language = "en";
  std::optional<std::uint64_t> perPage, multiple, volumePages, firstNumber;
  BookInfo info;
  std::string font = info.font;
  bool quiet = false, regrade = false, duplicates = false, noTitle = false, noRules = false, noSolutions = false,
       noCredit = false;
  const std::vector<Option> table = {
      {"--out", "FILE", "the PDF file to write (with --volume-pages, FILE-1.pdf, FILE-2.pdf, ...)", &out},
      {"--paper", "SIZE", "a4 (the default), letter, a5, a trim in inches (5x8, 5.5x8.5, 6x9, 7x10, 8x10, 8.25x11, "
                          "8.5x11) or WxH with in or mm; in any case", &paperText},
      {"--title", "T", "the book's title (Binary puzzles, in the book's language)", &info.title},
      {"--subtitle", "S", "a line under the title: a subtitle or an edition", &info.subtitle},
      {"--author", "A", "the author, on the title page and in the document's information", &info.author},
      {"--lang", "L", "the book's words: en (the default), nl, fr or de", &language},
      {"--binding", "MM", "millimetres added to the inner margins, beside the spine (0 to 40; by default as the "
                          "page count asks: 9.5 mm to 150 pages, 12.7 to 300, 15.9 to 500, 19.1 to 700, 22.2 beyond)",
       &bindingText},
      {"--per-page", "N", "puzzles on a page, 1 to 64 (by default as their size allows)", &perPage, 64},
      {"--pages-multiple", "N", "blank pages at the end make the count a multiple of N, 1 to 64 (2)", &multiple, 64},
      {"--volume-pages", "N", "volumes of at most N pages each, 8 to 100000, numbered on", &volumePages, 100000},
      {"--first-number", "N", "the first puzzle's number, 1 to 1000000000 (1): a volume's numbers go on", &firstNumber,
       1000000000},
      {"--imprint", "FILE", "the publisher's text (UTF-8), on the page after the title", &imprintFile},
      {"--font", "FILE", "a TrueType font to embed (DejaVu Sans)", &font},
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
  if (!BookWordsFor(language)) return UsageError(command, "--lang takes en, nl, fr or de, not \"" + language + "\"");
  info.language = language;
  for (const auto& [name, text] : {std::pair{"--title", &info.title}, {"--subtitle", &info.subtitle}, {"--author", &info.author}})
    if (!isUtf8(*text)) return UsageError(command, std::string(name) + " needs UTF-8 text");
  info.titlePage = !noTitle;
  info.rulesPage = !noRules;
  info.solutions = !noSolutions;
  info.credit = !noCredit;
  if (bindingText != kUnset) {
    // Decimal millimetres alone, as every other option reads its numbers:
    // no hex, no exponent, nothing empty.
    const bool decimal = std::regex_match(bindingText, std::regex("[0-9]+(\\.[0-9]+)?"));
    // -1 stands for text that is no plain decimal, such as "1e1" or ".5", so that the range test
    // below refuses it with the same message. Once set, even to 0, binding stops LayOutBook from
    // choosing the gutter by the page count.
    info.binding = decimal ? std::strtod(bindingText.c_str(), nullptr) : -1;
    if (!(*info.binding >= 0 && *info.binding <= 40))
      return UsageError(command, "--binding takes millimetres from 0 to 40, not \"" + bindingText + "\"");
  }
  // Zero has to be refused here, since in info.perPage it means as many as fit, which is what
  // leaving the option out gives.
  if (perPage && *perPage == 0) return UsageError(command, "--per-page takes 1 to 64");
  if (multiple && *multiple == 0) return UsageError(command, "--pages-multiple takes 1 to 64");
  if (volumePages && *volumePages < 8) return UsageError(command, "--volume-pages takes 8 to 100000");
  if (firstNumber && *firstNumber == 0) return UsageError(command, "--first-number takes 1 to 1000000000");
  // volumeFile would turn "-" into a file named "--1".
  if (volumePages && out == "-") return UsageError(command, "--volume-pages writes files: --out cannot be -");
  info.perPage = static_cast<int>(perPage.value_or(0));
  info.pagesMultiple = static_cast<int>(multiple.value_or(2));
  if (!sort.empty() && sort != "grade") return UsageError(command, "--sort takes grade");
  if (font.empty()) return UsageError(command, "--font needs a file");
  info.font = font;
  if (imprintFile != kUnset) {
    if (imprintFile.empty()) return UsageError(command, "--imprint needs a file");
    if (std::optional<std::string> fault = readImprint(imprintFile, info.imprint)) return Fail(command, *fault);
  }

  // In sections: --sort grade asks no more.
  auto read = ReadCatalogueInBookOrder(parsed.operands, regrade, duplicates);
  if (auto* fault = std::get_if<std::string>(&read)) return Fail(command, *fault);
  std::vector<CatalogueEntry>& entries = std::get<std::vector<CatalogueEntry>>(read);
  std::vector<BookPuzzle> puzzles;
  // Numbers follow the order in the book and are given before it is cut, so they run on from one
  // volume to the next: with --first-number 101 the third puzzle is 103, whichever volume holds
  // it.
  const int first = static_cast<int>(firstNumber.value_or(1));
  for (CatalogueEntry& entry : entries)
    puzzles.push_back({first + static_cast<int>(puzzles.size()), entry.level, entry.grade, std::move(entry.puzzle),
                       std::move(entry.solution)});
  std::vector<CatalogueEntry>().swap(entries);  // the lines as read, no longer needed

  // Said before the work, where grids come out too small to write in.
  const BookLayout layout = LayOutBook(puzzles, info);
  // The layout above covers the whole catalogue. A volume has fewer pages and may get a narrower
  // gutter, so its cells can come out slightly larger than those measured here. The start value is
  // above any real cell, so a book without sections gives no warning.
  double smallest = 1e9;
  std::string size;
  for (std::size_t s = 0; s < layout.sections.size(); ++s)
    if (layout.puzzles[s].cell < smallest) {
      smallest = layout.puzzles[s].cell;
      const zerone::Board& board = puzzles[static_cast<std::size_t>(layout.sections[s].first)].puzzle;
      size = std::to_string(board.width()) + "x" + std::to_string(board.height());
    }
  if (smallest < kSmallestComfortableCell) {
    char cell[32];
    std::snprintf(cell, sizeof cell, "%.1f", smallest);
    std::fprintf(stderr, "zerone-maker book: warning: the %s puzzles print with %s mm cells, small to write in "
                 "(a larger --paper prints them larger)\n", size.c_str(), cell);
  }

  std::vector<std::size_t> starts = {0, puzzles.size()};
  if (volumePages) {
    starts = volumeStarts(puzzles, info, static_cast<int>(*volumePages));
    if (starts.empty())
      return Fail(command, "--volume-pages " + std::to_string(*volumePages) + " is fewer than the pages of one puzzle");
  }
  const bool volumes = volumePages.has_value();
  std::vector<std::vector<BookPuzzle>> parts;
  std::uint64_t pages = 0;
  for (std::size_t v = 0; v + 1 < starts.size(); ++v) {
    // Moves the boards out of puzzles, which is why the layout for the warning and volumeStarts
    // come first; nothing may read the boards in puzzles after this.
    parts.emplace_back(std::make_move_iterator(puzzles.begin() + static_cast<std::ptrdiff_t>(starts[v])),
                       std::make_move_iterator(puzzles.begin() + static_cast<std::ptrdiff_t>(starts[v + 1])));
    // The progress line needs its total before the first page is drawn, so the parts are all cut
    // and counted before one is written. The layout does not read info.volume, so setting it later
    // leaves the total right.
    pages += static_cast<std::uint64_t>(BookPages(parts.back(), info));
  }
  Progress progress("pages", pages, quiet);
  for (std::size_t v = 0; v < parts.size(); ++v) {
    if (volumes) info.volume = static_cast<int>(v) + 1;
    const std::string file = volumes ? volumeFile(out, static_cast<int>(v) + 1) : out;
    const zerone::Error err = WriteBook(parts[v], info, file, [&] { progress.advance(); });
    if (err) return Fail(command, err->Error());
  }
  return kSuccess;
}

}  // namespace maker
