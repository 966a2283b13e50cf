// The book's layout, in millimetres from the top-left corner of a page.
#include "maker/book.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <cstdio>
#include <utility>

#include "common/output_file.h"
#include "common/pdf_writer.h"
#include "maker/grid_style.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"
#include "zerone/version.h"

namespace maker {
namespace {

constexpr double kMargin = 15;           // top, bottom and outer
constexpr double kFooter = 10;           // the page number's band
constexpr double kRunningHead = 14;      // a section's name and stars, atop each of its pages
constexpr double kHeading = 8;           // above a puzzle's grid
constexpr double kSolutionHeading = 5;
constexpr double kGap = 6;               // between grids
constexpr const char* kKeywords = "binary puzzle, takuzu, binairo, 0h h1, logic puzzle";

// A solved example on the rules page: make --side 6 --grade easy --seed 3.
constexpr const char* kExample = ".....0...1....01.0.11.1........1..1.";
constexpr const char* kExampleSolution = "101010001101110100011010100101010011";

// How many grids a page holds, as columns by rows, for a side.
struct Slots {
  int columns, rows;
  int count() const { return columns * rows; }
};

Slots puzzleSlots(int side, Paper paper) {
  if (paper.small()) {
    if (side <= 8) return {2, 2};
    if (side <= 14) return {1, 2};
    return {1, 1};
  }
  if (side <= 10) return {2, 3};
  if (side <= 14) return {2, 2};
  if (side <= 20) return {1, 2};
  return {1, 1};
}

// Solutions are printed smaller, more to a page.
Slots solutionSlots(int side, Paper paper) {
  if (paper.small()) {
    if (side <= 10) return {2, 3};
    if (side <= 14) return {2, 2};
    if (side <= 20) return {1, 2};
    return {1, 1};
  }
  if (side <= 10) return {3, 4};
  if (side <= 14) return {3, 3};
  if (side <= 20) return {2, 2};
  return {1, 2};
}

// A grid's longer side, which its room on a page goes by.
int longerSide(const zerone::RuledBoard& board) { return std::max(board.width(), board.height()); }

// A run of puzzles of one grade, size and rule set.
struct Section {
  int first, count;  // puzzles
};

std::vector<Section> sections(const std::vector<BookPuzzle>& puzzles) {
  std::vector<Section> found;
  for (int k = 0; k < static_cast<int>(puzzles.size()); ++k) {
    const auto shape = [&](int j) {
      const zerone::RuledBoard& p = puzzles[j].puzzle;
      return std::tuple(p.width(), p.height(), p.rules());
    };
    const bool same = !found.empty() && puzzles[k].level == puzzles[k - 1].level && shape(k) == shape(k - 1);
    if (same) ++found.back().count;
    else found.push_back({k, 1});
  }
  return found;
}

enum class PageKind { Title, Rules, Contents, Puzzles, Solutions, Blank };

struct Page {
  PageKind kind;
  int section = -1;
  std::vector<int> puzzles;  // the grids it holds
};

// The PDF writer's name for the paper: the three it knows by name, any
// other by its millimetres.
std::string pageSize(Paper paper) {
  if (paper.width == kA4.width && paper.height == kA4.height) return "A4";
  if (paper.width == kLetter.width && paper.height == kLetter.height) return "Letter";
  if (paper.width == kA5.width && paper.height == kA5.height) return "A5";
  char size[64];
  std::snprintf(size, sizeof size, "%.3fx%.3fmm", paper.width, paper.height);
  return size;
}

// The paper's height, in millimetres.
double pageHeight(Paper paper) { return paper.height; }

// Where a contents page's first entry stands, how far apart entries are,
// and how many a page holds (the last page keeps room for the gap before
// "Solutions").
constexpr double kContentsTop = kMargin + 24, kContentsLine = 7;
int contentsPerPage(Paper paper) {
  return static_cast<int>((pageHeight(paper) - kMargin - kFooter - kContentsTop - 3) / kContentsLine);
}

// Every page in order: a section's pages are filled but its last. The
// contents, a line a section and one for the solutions, runs over as many
// pages as it needs; each contents page's `section` is its first line.
std::vector<Page> layout(const std::vector<BookPuzzle>& puzzles, const BookInfo& info) {
  const Paper paper = info.paper;
  const std::vector<Section> all = sections(puzzles);
  std::vector<Page> pages;
  if (info.titlePage) pages.push_back({PageKind::Title, -1, {}});
  if (info.rulesPage) pages.push_back({PageKind::Rules, -1, {}});
  const int lines = static_cast<int>(all.size()) + (info.solutions ? 1 : 0);
  if (all.size() > 1)
    for (int first = 0; first < lines; first += contentsPerPage(paper)) pages.push_back({PageKind::Contents, first, {}});
  for (const bool solutions : {false, true}) {
    if (solutions && !info.solutions) break;
    for (int s = 0; s < static_cast<int>(all.size()); ++s) {
      const int side = longerSide(puzzles[all[s].first].puzzle);
      const int perPage = (solutions ? solutionSlots(side, paper) : puzzleSlots(side, paper)).count();
      for (int k = 0; k < all[s].count; ++k) {
        if (k % perPage == 0) pages.push_back({solutions ? PageKind::Solutions : PageKind::Puzzles, s, {}});
        pages.back().puzzles.push_back(all[s].first + k);
      }
    }
  }
  // An even count, as printers bind leaves: a blank page at the end.
  if (pages.size() % 2 != 0) pages.push_back({PageKind::Blank, -1, {}});
  return pages;
}

class BookWriter {
 public:
  BookWriter(const std::vector<BookPuzzle>& puzzles, const BookInfo& info)
      : puzzles_(puzzles), info_(info), sections_(sections(puzzles)), pages_(layout(puzzles, info)),
        pdf_("P", "mm", pageSize(info.paper), "") {}

  zerone::Error write(const std::string& fileName, const std::function<void()>& pageDone) {
    pdf_.Compress();
    pdf_.MarkTrimBoxes();
    pdf_.SetFontSize(11);
    pdf_.EmbedFont(kBookFont);
    pdf_.SetInfo(info_.title, info_.author, subject(), kKeywords, std::string("zerone-maker ") + ZERONE_VERSION);
    for (int k = 0; k < static_cast<int>(pages_.size()); ++k) {
      draw(k);
      pageDone();
    }
    auto [bytes, err] = pdf_.Output();
    if (err) return err;
    return fileName == "-" ? common::WriteStandardOutput(bytes) : common::WriteOutputFile(fileName, bytes);
  }

 private:
  // "240 binary puzzles of sides 6 to 14, beginner to expert"
  std::string subject() const {
    int least = 64, most = 0, easiest = 6, hardest = 1;
    for (const BookPuzzle& p : puzzles_) {
      least = std::min(least, longerSide(p.puzzle)), most = std::max(most, longerSide(p.puzzle));
      easiest = std::min(easiest, p.level), hardest = std::max(hardest, p.level);
    }
    std::string text = std::to_string(puzzles_.size());
    text += " binary puzzles of side";
    text += least == most ? " " : "s ";
    text += std::to_string(least);
    if (least != most) text.append(" to ").append(std::to_string(most));
    text += std::string(", ") + zerone::GradeScale()[easiest - 1].name;
    if (hardest != easiest) text += std::string(" to ") + zerone::GradeScale()[hardest - 1].name;
    return text;
  }

  // The text area of page k (from 0): the inner margin, beside the spine,
  // takes the binding; a right-hand page (an odd number) has it on the left.
  double left(int k) const { return k % 2 == 0 ? kMargin + info_.binding : kMargin; }
  double width() const { return pdf_.PageWidth() - 2 * kMargin - info_.binding; }
  double bottom() const { return pdf_.PageHeight() - kMargin - kFooter; }

  std::string sectionName(int s) const {
    const BookPuzzle& first = puzzles_[sections_[s].first];
    std::string name = first.grade;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const zerone::RuledBoard& board = first.puzzle;
    name += ", " + std::to_string(board.width()) + "x" + std::to_string(board.height());
    // Classic boards say nothing of their rules, as they always have.
    if (board.rules() != zerone::RuleSetName::Classic) name += std::string(" ") + zerone::RuleSetText(board.rules());
    return name;
  }

  // The grade at a glance: as many filled stars as its level, of the scale's.
  // Text drawn unless the page is only being measured.
  void text(double x, double y, const std::string& shown, const char* align) {
    if (!dry_) pdf_.Text(x, y, shown, align);
  }

  void stars(double x, double y, int level, double radius) {
    if (dry_) return;
    const int all = static_cast<int>(zerone::GradeScale().size());
    for (int k = 0; k < all; ++k) {
      std::vector<std::pair<double, double>> points;
      const double cx = x + radius + k * 2.4 * radius;
      for (int p = 0; p < 10; ++p) {
        const double r = p % 2 == 0 ? radius : radius * 0.42, angle = -M_PI / 2 + p * M_PI / 5;
        points.emplace_back(cx + r * std::cos(angle), y + r * std::sin(angle));
      }
      pdf_.Polygon(points, k < level, 0.2);
    }
  }

  void grid(const zerone::RuledBoard& board, double x, double top, double cell) {
    if (dry_) return;
    const int w = board.width(), h = board.height();
    const double right = x + cell * w, low = top + cell * h;
    for (int k = 1; k < w; ++k) pdf_.Line(x + k * cell, top, x + k * cell, low, kCellLine);
    for (int k = 1; k < h; ++k) pdf_.Line(x, top + k * cell, right, top + k * cell, kCellLine);
    pdf_.Line(x, top, right, top, kFrameLine);
    pdf_.Line(x, low, right, low, kFrameLine);
    pdf_.Line(x, top, x, low, kFrameLine);
    pdf_.Line(right, top, right, low, kFrameLine);
    const double fontPoints = kDigitShare * cell * kPointsPerMillimetre;
    pdf_.SetFontSize(fontPoints);
    // A digit's baseline sits about a third of its height below the middle.
    const double drop = 0.36 * fontPoints / kPointsPerMillimetre;
    for (int row = 0; row < h; ++row)
      for (int column = 0; column < w; ++column)
        if (const int digit = board.at({row, column}); digit >= 0)
          pdf_.Text(x + (column + 0.5) * cell, top + (row + 0.5) * cell + drop, std::to_string(digit), "C");
    for (const zerone::Sign& sign : board.signs()) {
      // On the middle of the edge the two cells share: = as two short
      // bars, x as a cross, drawn as lines so that they print alike anywhere.
      const double cx = x + (sign.second.column + (sign.across() ? 0.0 : 0.5)) * cell;
      const double cy = top + (sign.second.row + (sign.across() ? 0.5 : 0.0)) * cell;
      const double r = kSignShare * cell, patch = kSignPatch * cell;
      // The line under it cleared, so that a bar never reads as the grid's.
      pdf_.Clear(cx - patch, cy - patch, 2 * patch, 2 * patch);
      if (sign.kind == zerone::SignKind::Equal) {
        pdf_.Line(cx - r, cy - r / 2.5, cx + r, cy - r / 2.5, kSignLine);
        pdf_.Line(cx - r, cy + r / 2.5, cx + r, cy + r / 2.5, kSignLine);
      } else {
        pdf_.Line(cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8, kSignLine);
        pdf_.Line(cx - r * 0.8, cy + r * 0.8, cx + r * 0.8, cy - r * 0.8, kSignLine);
      }
    }
  }

  // Lines of text from `y` down, wrapped to the text area; the next line's baseline.
  double paragraph(int k, double y, const std::string& words, double points, double indent = 0) {
    pdf_.SetFontSize(points);
    const double line = points / kPointsPerMillimetre * 1.45;
    std::string current;
    std::size_t at = 0;
    while (at < words.size()) {
      const std::size_t space = words.find(' ', at);
      const std::string word = words.substr(at, space == std::string::npos ? std::string::npos : space - at);
      at = space == std::string::npos ? words.size() : space + 1;
      const std::string longer = current.empty() ? word : current + " " + word;
      if (!current.empty() && pdf_.TextWidth(longer) > width() - indent) {
        text(left(k) + indent, y, current, "L");
        y += line;
        current = word;
      } else {
        current = longer;
      }
    }
    if (!current.empty()) text(left(k) + indent, y, current, "L");
    return y + line;
  }

  // The text centred between the margins from baseline `y` on, wrapped at
  // spaces into at most `most` lines, set smaller (down to `least` points)
  // until it fits; a word wider than the page at the least size is set
  // alone on its line, which it may pass. The next line's baseline.
  double centred(const std::string& text, double points, double least, int most, double y) {
    const double room = pdf_.PageWidth() - 2 * kMargin - info_.binding;
    std::vector<std::string> lines;
    for (;; points = std::max(least, points * 0.9)) {
      pdf_.SetFontSize(points);
      lines.clear();
      std::string current;
      bool tooWide = false;
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, space - at);
        at = space + 1;
        if (word.empty()) continue;
        const std::string longer = current.empty() ? word : current + " " + word;
        if (!current.empty() && pdf_.TextWidth(longer) > room) {
          lines.push_back(current);
          current = word;
        } else {
          current = longer;
        }
        tooWide |= pdf_.TextWidth(current) > room;
      }
      if (!current.empty()) lines.push_back(current);
      if ((static_cast<int>(lines.size()) <= most && !tooWide) || points <= least) break;
    }
    const double line = points / kPointsPerMillimetre * 1.3;
    // Centred on the text area, which the binding shifts on a right-hand page.
    const double middle = kMargin + info_.binding + room / 2;
    for (const std::string& shown : lines) {
      pdf_.Text(middle, y, shown, "C");
      y += line;
    }
    return y;
  }

  void titlePage() {
    const double height = pdf_.PageHeight();
    double y = centred(info_.title, info_.paper.small() ? 24 : 32, 14, 3, height * 0.33) + 2;
    if (!info_.subtitle.empty()) y = centred(info_.subtitle, 16, 10, 3, y + 2) + 2;
    if (!info_.author.empty()) centred(info_.author, 14, 10, 2, y + 4);
    const double middle = pdf_.PageWidth() / 2;
    centred(subject(), 12, 9, 2, height * 0.62);
    if (!info_.credit) return;
    pdf_.SetFontSize(9);
    pdf_.Text(middle, height - kMargin - kFooter, std::string("Made with zerone ") + ZERONE_VERSION, "C");
  }

  // The rules, an example and the grades, set as large as the page allows.
  void rulesPage(int k) {
    constexpr double kSizes[][2] = {{11, 7}, {10, 6.5}, {9.5, 6}, {9, 5.5}, {8.5, 5}, {8, 4.5}, {7.5, 4}};
    std::size_t pick = 0;
    dry_ = true;
    while (pick + 1 < std::size(kSizes) && rules(k, kSizes[pick][0], kSizes[pick][1]) > bottom()) ++pick;
    dry_ = false;
    rules(k, kSizes[pick][0], kSizes[pick][1]);
  }

  // The rules page in type of `body` points and example cells of at most
  // `most` mm; where its last line ends.
  double rules(int k, double body, double most) {
    double y = kMargin + 10;
    pdf_.SetFontSize(20);
    text(left(k), y, "How to play", "L");
    y += 12;
    // The rules of the puzzles the book holds: a book of classic puzzles
    // reads as it always has.
    bool repeats = false, signs = false;
    for (const BookPuzzle& p : puzzles_) {
      repeats |= !p.puzzle.distinct();
      signs |= !p.puzzle.signs().empty();
    }
    std::vector<std::string> rules = {"Fill every empty cell with 0 or 1, so that:",
                                      "1. no row and no column holds three equal digits side by side;",
                                      "2. every row and every column holds as many 0s as 1s;"};
    const bool distinctToo =
        std::any_of(puzzles_.begin(), puzzles_.end(), [](const BookPuzzle& p) { return p.puzzle.distinct(); });
    if (!repeats) rules.push_back("3. no two rows are the same, and no two columns are the same.");
    else if (distinctToo)
      rules.push_back("3. in puzzles headed classic, no two rows and no two columns are the same (others may repeat them);");
    if (signs)
      rules.push_back(std::to_string(rules.size()) + ". two cells joined by = hold the same digit, two joined by x different digits.");
    const bool guessing = std::any_of(puzzles_.begin(), puzzles_.end(),
                                      [](const BookPuzzle& p) { return p.level == zerone::kGuessingLevel; });
    rules.push_back(guessing ? "Each puzzle has exactly one solution. Those graded Guessing need a guess somewhere; the "
                               "others are solved by reasoning alone."
                             : "Each puzzle has exactly one solution, reached by reasoning alone, without guessing.");
    rules.push_back("How to start: two equal digits side by side are flanked by the other digit; two equal digits with one "
                    "cell between them have the other digit in that cell; once a line holds half its cells of one digit, "
                    "its other cells take the other.");
    for (const std::string& rule : rules) y = paragraph(k, y, rule, body) + 1;
    // The example, solved beside it.
    const double cell = std::min(most, (width() - kGap * 3) / 12), top = y + 8;
    pdf_.SetFontSize(body);
    text(left(k), top - 3, "A puzzle", "L");
    text(left(k) + 6 * cell + 3 * kGap, top - 3, "Its solution", "L");
    // A book with signs shows them in its example: make --rules tango
    // --side 6 --grade easy --puzzle-seed 3.
    std::optional<zerone::RuledPuzzle> tango;
    if (signs) tango = zerone::MakeRuledPuzzle(6, 6, zerone::RuleSetName::Tango, 2, 3).first;
    grid(tango ? tango->puzzle : zerone::RuledOf(zerone::ReadBoard(kExample).first.value()), left(k), top, cell);
    grid(tango ? tango->solution : zerone::RuledOf(zerone::ReadBoard(kExampleSolution).first.value()),
         left(k) + 6 * cell + 3 * kGap, top, cell);
    y = top + 6 * cell + 14;
    pdf_.SetFontSize(14);
    text(left(k), y, "The grades", "L");
    y += 9;
    // The grades the book holds.
    for (const zerone::GradeLevel& level : zerone::GradeScale()) {
      if (std::none_of(puzzles_.begin(), puzzles_.end(), [&](const BookPuzzle& p) { return p.level == level.level; }))
        continue;
      stars(left(k), y - 1.3, level.level, 1.5);
      std::string name = level.name;
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
      y = paragraph(k, y, name + ": " + level.needs, body, 24) + 1.5;
    }
    return y;
  }

  // The contents' lines from `first` on, as many as a page holds.
  void contentsPage(int k, int first) {
    double y = kMargin + 10;
    pdf_.SetFontSize(20);
    pdf_.Text(left(k), y, "Contents", "L");
    y = kContentsTop;
    struct Entry {
      std::string name;
      int level, page;  // level 0 for the solutions
    };
    std::vector<Entry> entries;
    bool solutionsListed = false;
    for (int p = 0; p < static_cast<int>(pages_.size()); ++p) {
      const Page& page = pages_[p];
      const bool grids = page.kind == PageKind::Puzzles || page.kind == PageKind::Solutions;
      const bool opens = grids && (p == 0 || pages_[p - 1].section != page.section || pages_[p - 1].kind != page.kind);
      if (!opens) continue;
      if (page.kind == PageKind::Puzzles)
        entries.push_back({sectionName(page.section), puzzles_[sections_[page.section].first].level, p + 1});
      else if (!solutionsListed) {
        entries.push_back({"Solutions", 0, p + 1});
        solutionsListed = true;
      }
    }
    const int last = std::min<int>(static_cast<int>(entries.size()), first + contentsPerPage(info_.paper));
    for (int e = first; e < last; ++e) {
      const Entry& entry = entries[static_cast<std::size_t>(e)];
      if (entry.level == 0) y += 3;
      if (entry.level > 0) stars(left(k), y - 1.2, entry.level, 1.3);
      pdf_.SetFontSize(11);
      pdf_.Text(left(k) + (entry.level > 0 ? 21 : 0), y, entry.name, "L");
      pdf_.Text(left(k) + width(), y, std::to_string(entry.page), "R");
      y += kContentsLine;
    }
  }

  // A page of grids under its section's running head.
  void gridsPage(int k, const Page& page) {
    const bool solutions = page.kind == PageKind::Solutions;
    const BookPuzzle& first = puzzles_[page.puzzles.front()];
    const int w = first.puzzle.width(), h = first.puzzle.height(), side = longerSide(first.puzzle);
    pdf_.SetFontSize(solutions ? 11 : 14);
    const std::string head = solutions ? "Solutions: " + sectionName(page.section) : sectionName(page.section);
    pdf_.Text(left(k), kMargin + 6, head, "L");
    if (!solutions) stars(left(k) + pdf_.TextWidth(head) + 4, kMargin + 4.6, first.level, 1.8);
    pdf_.Line(left(k), kMargin + 9, left(k) + width(), kMargin + 9, 0.2);

    const Slots slots = solutions ? solutionSlots(side, info_.paper) : puzzleSlots(side, info_.paper);
    const double heading = solutions ? kSolutionHeading : kHeading;
    const double top = kMargin + kRunningHead, slotWidth = width() / slots.columns;
    const double slotHeight = (bottom() - top) / slots.rows;
    const double cell = std::min((slotWidth - kGap) / w, (slotHeight - heading - kGap) / h);
    for (int s = 0; s < static_cast<int>(page.puzzles.size()); ++s) {
      const BookPuzzle& entry = puzzles_[page.puzzles[s]];
      const double x = left(k) + (s % slots.columns) * slotWidth + (slotWidth - cell * w) / 2;
      // A page of one grid holds it in the middle of the page.
      const double y = slots.count() == 1 ? top + (bottom() - top - cell * h + heading) / 2
                                          : top + (s / slots.columns) * slotHeight + heading;
      pdf_.SetFontSize(solutions ? 8 : 11);
      pdf_.Text(x, y - heading / 3, (solutions ? "Solution " : "Puzzle ") + std::to_string(entry.number), "L");
      grid(solutions ? entry.solution : entry.puzzle, x, y, cell);
    }
  }

  void draw(int k) {
    pdf_.AddPage();
    const Page& page = pages_[k];
    switch (page.kind) {
      case PageKind::Title:
        titlePage();
        return;  // unnumbered
      case PageKind::Blank:
        return;
      case PageKind::Rules:
        rulesPage(k);
        break;
      case PageKind::Contents:
        contentsPage(k, page.section);
        break;
      case PageKind::Puzzles:
      case PageKind::Solutions:
        gridsPage(k, page);
        break;
    }
    pdf_.SetFontSize(9);
    pdf_.Text(pdf_.PageWidth() / 2, pdf_.PageHeight() - kMargin, std::to_string(k + 1), "C");
  }

  const std::vector<BookPuzzle>& puzzles_;
  const BookInfo& info_;
  const std::vector<Section> sections_;
  const std::vector<Page> pages_;
  common::PdfWriter pdf_;
  bool dry_ = false;  // measuring a page: nothing drawn
};

}  // namespace

std::optional<Paper> ParsePaper(const std::string& text) {
  std::string name;
  for (const char c : text) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "a4") return kA4;
  if (name == "letter") return kLetter;
  if (name == "a5") return kA5;
  // A trim by its inches, or any size with its unit: decimal numbers alone.
  std::smatch size;
  if (!std::regex_match(name, size, std::regex("([0-9]+(?:\\.[0-9]+)?)x([0-9]+(?:\\.[0-9]+)?)(in|mm)?"))) return std::nullopt;
  const std::string unit = size[3].str();
  if (unit.empty() && !std::regex_match(name, std::regex("5x8|5\\.5x8\\.5|6x9|7x10|8x10|8\\.25x11|8\\.5x11")))
    return std::nullopt;
  const double scale = unit == "mm" ? 1 : 25.4;
  const Paper paper{std::stod(size[1].str()) * scale, std::stod(size[2].str()) * scale};
  const auto fits = [](double mm) { return mm >= 100 && mm <= 450; };
  if (!fits(paper.width) || !fits(paper.height)) return std::nullopt;
  return paper;
}

int BookPages(const std::vector<BookPuzzle>& puzzles, const BookInfo& info) {
  return static_cast<int>(layout(puzzles, info).size());
}

zerone::Error WriteBook(const std::vector<BookPuzzle>& puzzles, const BookInfo& info, const std::string& fileName,
                        const std::function<void()>& pageDone) {
  return BookWriter(puzzles, info).write(fileName, pageDone);
}

}  // namespace maker
