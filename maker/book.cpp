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
#include "maker/book_layout.h"
#include "maker/book_words.h"
#include "maker/grid_style.h"
#include "zerone/board_forms.h"
#include "zerone/grade.h"
#include "zerone/version.h"

namespace maker {
namespace {

// A solved example on the rules page: make --side 6 --grade easy --seed 3.
constexpr const char* kExample = ".....0...1....01.0.11.1........1..1.";
// Both strings run row by row, six characters a row: the first row ".....0" is solved as "101010".
// They belong together, so a new example needs both changed.
constexpr const char* kExampleSolution = "101010001101110100011010100101010011";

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

int longerSide(const zerone::Board& board) { return std::max(board.width(), board.height()); }

class BookWriter {
 public:
  BookWriter(const std::vector<BookPuzzle>& puzzles, const BookInfo& info)
      : puzzles_(puzzles), info_(info), words_(*BookWordsFor(info.language)), book_(LayOutBook(puzzles, info)),
        pdf_("P", "mm", pageSize(info.paper), "") {}

  zerone::Error write(const std::string& fileName, const std::function<void()>& pageDone) {
    pdf_.Compress();
    pdf_.MarkTrimBoxes();
    pdf_.SetFontSize(11);
    pdf_.EmbedFont(info_.font);
    // A volume says which in its title, as readers list files by it.
    const std::string named =
        info_.volume > 0 ? title() + ", " + FillIn(words_.volume, {{"number", std::to_string(info_.volume)}}) : title();
    pdf_.SetInfo(named, info_.author, subject(), words_.keywords, std::string("zerone-maker ") + ZERONE_VERSION);
    pdf_.DeclarePdfX();
    if (!info_.imprint.empty() && !imprintPoints())
      return zerone::NewError("the imprint does not fit on a page, even in 6-point type");
    for (int k = 0; k < static_cast<int>(book_.pages.size()); ++k) {
      draw(k);
      pageDone();
    }
    auto [bytes, err] = pdf_.Output();
    if (err) return err;
    return fileName == "-" ? common::WriteStandardOutput(bytes) : common::WriteOutputFile(fileName, bytes);
  }

 private:
  std::string title() const { return info_.title.empty() ? words_.title : info_.title; }

  std::string gradeName(int level) const { return words_.grades[static_cast<std::size_t>(level - 1)]; }

  // "240 binary puzzles of sides 6 to 14, beginner to expert"
  std::string subject() const {
    int least = 64, most = 0, easiest = 6, hardest = 1;
    for (const BookPuzzle& p : puzzles_) {
      least = std::min(least, longerSide(p.puzzle)), most = std::max(most, longerSide(p.puzzle));
      easiest = std::min(easiest, p.level), hardest = std::max(hardest, p.level);
    }
    const std::string sides = FillIn(least == most ? words_.side : words_.sides,
                                     {{"from", std::to_string(least)}, {"to", std::to_string(most)}});
    const std::string grades = easiest == hardest ? gradeName(easiest)
                                                  : FillIn(words_.range, {{"from", gradeName(easiest)}, {"to", gradeName(hardest)}});
    return FillIn(words_.subject, {{"count", std::to_string(puzzles_.size())}, {"sides", sides}, {"grades", grades}});
  }

  double left(int k) const { return book_.left(k); }
  double width() const { return book_.width(info_.paper); }
  double bottom() const { return AreaBottom(info_.paper); }

  // "Easy, 6x6", and the rule set when not classic: "Easy, 6x6 tango".
  std::string sectionName(int s) const {
    const BookPuzzle& first = puzzles_[book_.sections[s].first];
    const zerone::Board& board = first.puzzle;
    std::string name = Capitalised(gradeName(first.level));
    name += ", " + std::to_string(board.width()) + "x" + std::to_string(board.height());
    // Classic boards say nothing of their rules, as they always have.
    if (board.rules() != zerone::RuleSetName::Classic) name += std::string(" ") + zerone::RuleSetText(board.rules());
    return name;
  }

  // Text drawn unless the page is only being measured.
  void text(double x, double y, const std::string& shown, const char* align) {
    if (!dry_) pdf_.Text(x, y, shown, align);
  }

  // The grade at a glance: as many filled stars as its level, of the scale's.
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

  void grid(const zerone::Board& board, double x, double top, double cell) {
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
          pdf_.Text(x + (column + 0.5) * cell, top + (row + 0.5) * cell + drop, digit ? "1" : "0", "C");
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
    const double room = width();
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
    // Centred on the text area of the title's right-hand page.
    const double middle = left(0) + room / 2;
    for (const std::string& shown : lines) {
      pdf_.Text(middle, y, shown, "C");
      y += line;
    }
    return y;
  }

  void titlePage() {
    const double height = pdf_.PageHeight();
    double y = centred(title(), info_.paper.small() ? 24 : 32, 14, 3, height * 0.33) + 2;
    if (!info_.subtitle.empty()) y = centred(info_.subtitle, 16, 10, 3, y + 2) + 2;
    if (info_.volume > 0) y = centred(FillIn(words_.volume, {{"number", std::to_string(info_.volume)}}), 16, 10, 1, y + 2) + 2;
    if (!info_.author.empty()) centred(info_.author, 14, 10, 2, y + 4);
    centred(subject(), 12, 9, 2, height * 0.62);
    if (!info_.credit) return;
    pdf_.SetFontSize(9);
    pdf_.Text(left(0) + width() / 2, bottom(), FillIn(words_.madeWith, {{"version", ZERONE_VERSION}}), "C");
  }

  // The publisher's text, its lines as written, wrapped, a blank line a
  // gap, from `y` down; where it ends.
  double imprint(int k, double y, double points) {
    for (std::size_t at = 0; at <= info_.imprint.size();) {
      const std::size_t end = std::min(info_.imprint.find('\n', at), info_.imprint.size());
      const std::string line = info_.imprint.substr(at, end - at);
      y = line.empty() ? y + points / kPointsPerMillimetre : paragraph(k, y, line, points);
      at = end + 1;
    }
    return y;
  }

  // The largest type, 9 points down to 6, that fits the imprint on its
  // page; none when even 6 does not.
  std::optional<double> imprintPoints() {
    dry_ = true;
    std::optional<double> fits;
    for (double points = 9; points >= 6 && !fits; points -= 0.5)
      if (imprint(1, 0, points) <= bottom() - kMargin - 5) fits = points;
    dry_ = false;
    return fits;
  }

  // At the foot of the title's back, as copyright pages are set.
  void imprintPage(int k) {
    const double points = imprintPoints().value_or(6);
    dry_ = true;
    const double height = imprint(k, 0, points);
    dry_ = false;
    imprint(k, std::max(kMargin + 5, bottom() - height + points / kPointsPerMillimetre), points);
  }

  // The rules, an example and the grades, set as large as the page allows.
  void rulesPage(int k) {
    constexpr double kSizes[][2] = {{11, 7},   {10, 6.5}, {9.5, 6}, {9, 5.5}, {8.5, 5},
                                    {8, 4.5},  {7.5, 4},  {7, 3.6}, {6.5, 3.2}};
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
    text(left(k), y, words_.howToPlay, "L");
    y += 12;
    // The rules of the puzzles the book holds: a book of classic puzzles
    // reads as it always has.
    const auto any = [&](auto&& holds) { return std::any_of(puzzles_.begin(), puzzles_.end(), holds); };
    const bool repeats = any([](const BookPuzzle& p) { return !p.puzzle.distinct(); });
    const bool distinct = any([](const BookPuzzle& p) { return p.puzzle.distinct(); });
    const bool signs = any([](const BookPuzzle& p) { return !p.puzzle.signs().empty(); });
    const bool guessing = any([](const BookPuzzle& p) { return p.level == zerone::kGuessingLevel; });
    std::vector<std::string> rules = {words_.noThree, words_.balanced};
    if (!repeats) rules.push_back(words_.distinct);
    else if (distinct) rules.push_back(words_.distinctInClassic);
    if (signs) rules.push_back(words_.signs);
    y = paragraph(k, y, words_.fill, body) + 1;
    for (std::size_t r = 0; r < rules.size(); ++r) y = paragraph(k, y, std::to_string(r + 1) + ". " + rules[r], body) + 1;
    y = paragraph(k, y, guessing ? FillIn(words_.someGuessing, {{"guessing", Capitalised(gradeName(zerone::kGuessingLevel))}})
                                 : words_.reasoning, body) + 1;
    y = paragraph(k, y, words_.howToStart, body) + 1;
    // The example, solved beside it.
    const double cell = std::min(most, (width() - kGap * 3) / 12), top = y + 0.7 * body;
    pdf_.SetFontSize(body);
    text(left(k), top - 3, words_.aPuzzle, "L");
    text(left(k) + 6 * cell + 3 * kGap, top - 3, words_.itsSolution, "L");
    // A book with signs shows them in its example: make --rules tango
    // --side 6 --grade easy --puzzle-seed 3.
    std::optional<zerone::GradedPuzzle> tango;
    if (signs) tango = zerone::MakePuzzle(6, 6, zerone::RuleSetName::Tango, 2, 3).first;
    grid(tango ? tango->puzzle : zerone::ReadBoard(kExample).first.value(), left(k), top, cell);
    grid(tango ? tango->solution : zerone::ReadBoard(kExampleSolution).first.value(),
         left(k) + 6 * cell + 3 * kGap, top, cell);
    y = top + 6 * cell + 1.2 * body;
    pdf_.SetFontSize(14);
    text(left(k), y, words_.theGrades, "L");
    y += 0.8 * body;
    // The stars take a sixth of the width at most: narrow pages set them smaller.
    const double star = std::min(1.5, width() / 6 / 6 / 2.4), indent = star * 2.4 * 6 + 2.5;
    // The grades the book holds.
    for (const zerone::GradeLevel& level : zerone::GradeScale()) {
      if (!any([&](const BookPuzzle& p) { return p.level == level.level; })) continue;
      stars(left(k), y - star * 0.87, level.level, star);
      const std::string needs = words_.needs[static_cast<std::size_t>(level.level - 1)];
      y = paragraph(k, y, Capitalised(gradeName(level.level)) + ": " + needs, body, indent) + 0.15 * body;
    }
    return y;
  }

  // The contents' lines from `first` on, as many as a page holds.
  void contentsPage(int k, int first) {
    double y = kMargin + 10;
    pdf_.SetFontSize(20);
    pdf_.Text(left(k), y, words_.contents, "L");
    y = kContentsTop;
    struct Entry {
      std::string name;
      int level, page;  // level 0 for the solutions
    };
    // Each section on the page where its first grids are, then the
    // solutions where they begin.
    std::vector<Entry> entries;
    const std::vector<Page>& pages = book_.pages;
    for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
      for (const Block& block : pages[p].blocks) {
        if (block.first != book_.sections[block.section].first) continue;
        if (pages[p].kind == PageKind::Puzzles)
          entries.push_back({sectionName(block.section), puzzles_[block.first].level, p + 1});
        else if (entries.back().level != 0)
          entries.push_back({words_.solutions, 0, p + 1});
      }
    }
    const int last = std::min<int>(static_cast<int>(entries.size()), first + ContentsPerPage(info_.paper));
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

  // A section's grids under its heading.
  void block(int k, const Page& page, const Block& block) {
    const bool key = page.kind == PageKind::Solutions;
    const GridRows& rows = (key ? book_.solutions : book_.puzzles)[block.section];
    const BookPuzzle& first = puzzles_[block.first];
    pdf_.SetFontSize(key ? 11 : 14);
    const std::string head =
        key ? FillIn(words_.solutionsOf, {{"section", sectionName(block.section)}}) : sectionName(block.section);
    const double base = block.top + (key ? 5 : 6);
    pdf_.Text(left(k), base, head, "L");
    if (!key) stars(left(k) + pdf_.TextWidth(head) + 4, base - 1.4, first.level, 1.8);
    pdf_.Line(left(k), base + (key ? 1.5 : 3), left(k) + width(), base + (key ? 1.5 : 3), 0.2);

    const double label = key ? kKeyLabel : kLabel;
    const double top = block.top + (key ? kKeyHead : kSectionHead), slotWidth = width() / rows.columns;
    // A page that holds one grid only holds it in the middle of the page.
    const bool alone = rows.columns == 1 && top + 2 * rows.rowHeight > bottom() && page.blocks.size() == 1;
    const double drop = alone ? (bottom() - top - rows.rowHeight) / 2 : 0;
    for (int s = 0; s < block.count; ++s) {
      const BookPuzzle& entry = puzzles_[block.first + s];
      const double x = left(k) + (s % rows.columns) * slotWidth + (slotWidth - rows.cell * entry.puzzle.width()) / 2;
      const double y = top + drop + (s / rows.columns) * rows.rowHeight + label;
      pdf_.SetFontSize(key ? 8 : 11);
      pdf_.Text(x, y - label / 3, (key ? words_.solution : words_.puzzle) + std::to_string(entry.number), "L");
      grid(key ? entry.solution : entry.puzzle, x, y, rows.cell);
    }
  }

  void draw(int k) {
    pdf_.AddPage();
    const Page& page = book_.pages[k];
    switch (page.kind) {
      case PageKind::Title:
        titlePage();
        return;  // unnumbered
      case PageKind::Blank:
        return;
      case PageKind::Imprint:
        imprintPage(k);
        return;  // unnumbered, as the title's back
      case PageKind::Rules:
        rulesPage(k);
        break;
      case PageKind::Contents:
        contentsPage(k, page.entry);
        break;
      case PageKind::Puzzles:
      case PageKind::Solutions:
        for (const Block& b : page.blocks) block(k, page, b);
        break;
    }
    pdf_.SetFontSize(9);
    // Its round digits dip below the baseline: a little above the margin.
    pdf_.Text(left(k) + width() / 2, pdf_.PageHeight() - kMargin - 0.5, std::to_string(k + 1), "C");
  }


  const std::vector<BookPuzzle>& puzzles_;
  const BookInfo& info_;
  const BookWords& words_;
  const BookLayout book_;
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

int BookPages(std::span<const BookPuzzle> puzzles, const BookInfo& info) {
  return static_cast<int>(LayOutBook(puzzles, info).pages.size());
}

zerone::Error WriteBook(const std::vector<BookPuzzle>& puzzles, const BookInfo& info, const std::string& fileName,
                        const std::function<void()>& pageDone) {
  // The writer lives until the end of this statement, well within the life of the puzzles and info
  // it refers to.
  return BookWriter(puzzles, info).write(fileName, pageDone);
}

}  // namespace maker
