// End to end: zerone-maker book, checked with real PDF tools (qpdf,
// poppler-utils).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

ToolRun shell(const std::string& command) { return RunProgram("/bin/bash", {"-c", command}, "/dev/null", 120, ""); }

// The text with every run of white space one space, as wrapped lines read.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) line += c;
    else if (!line.empty() && line.back() != ' ') line += ' ';
  return line;
}

class Book : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zerone-book-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  // A catalogue made by `make` with these arguments, as a file.
  std::string catalogue(const std::string& name, const std::vector<std::vector<std::string>>& batches) {
    std::ofstream out(file(name));
    for (const auto& batch : batches) {
      std::vector<std::string> args = {"make", "--json"};
      args.insert(args.end(), batch.begin(), batch.end());
      out << RunMaker(args).out;
    }
    return file(name);
  }
  fs::path dir_;
};

// A page rendered in grey at a coarse resolution: its width, and its pixels.
struct Pixels {
  int width = 0, height = 0;
  std::string gray;
  // A binary PGM file, as pdftoppm -gray writes it.
  static Pixels Read(const std::string& path) {
    std::ifstream pgm(path, std::ios::binary);
    Pixels page;
    std::string magic;
    int maximum = 0;
    pgm >> magic >> page.width >> page.height >> maximum;
    pgm.get();
    page.gray.assign(std::istreambuf_iterator<char>(pgm), std::istreambuf_iterator<char>());
    return page;
  }
  bool dark(int x, int y) const { return static_cast<unsigned char>(gray[static_cast<std::size_t>(y) * width + x]) < 128; }
  // The columns and rows between rows `from` and `to` that hold any dark
  // pixel: left, top, right, bottom.
  std::array<int, 4> inked(int from = 0, int to = -1) const {
    std::array<int, 4> box = {width, height, -1, -1};
    for (int y = from; y < (to < 0 ? height : to); ++y)
      for (int x = 0; x < width; ++x)
        if (dark(x, y)) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
  }
};

// Title page, rules, contents; a section a grade and side, easiest first,
// going on where the last one ends when its heading and a row fit; the
// answer key after, numbered as the puzzles; the document's information;
// the font embedded.
TEST_F(Book, ReadsLikeABook) {
  const std::string list = catalogue("list.jsonl", {{"--side", "6", "--grade", "hard", "--count", "7", "--seed", "1"},
                                                    {"--side", "12", "--grade", "easy", "--count", "3", "--seed", "2"}});
  const ToolRun run = RunMaker({"book", list, "--out", file("book.pdf"), "--title", "Winter puzzles", "--subtitle",
                                "First edition", "--author", "A. Setter"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(shell("qpdf --check " + file("book.pdf")).status, 0);
  const std::string info = shell("pdfinfo " + file("book.pdf")).out;
  for (const char* field :
       {"Title:           Winter puzzles\n", "Author:          A. Setter\n",
        "Subject:         10 binary puzzles of sides 6 to 12, easy to hard\n", "Creator:         zerone-maker 1.0.0\n",
        "Keywords:        binary puzzle, takuzu", "Pages:           8\n", "(A4)"})
    EXPECT_NE(info.find(field), std::string::npos) << field << "\n" << info;
  EXPECT_NE(shell("pdffonts " + file("book.pdf")).out.find(" yes yes "), std::string::npos);  // embedded, subset

  const auto page = [&](int k) { return shell("pdftotext -f " + std::to_string(k) + " -l " + std::to_string(k) + " " + file("book.pdf") + " -").out; };
  const auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_TRUE(page(1).find("Winter puzzles") != std::string::npos && page(1).find("First edition") != std::string::npos &&
              page(1).find("A. Setter") != std::string::npos) << page(1);
  EXPECT_TRUE(page(2).find("How to play") != std::string::npos && page(2).find("Its solution") != std::string::npos &&
              page(2).find("no two rows are the same") != std::string::npos) << page(2);
  const std::string contents = page(3);
  for (const char* entry : {"Contents", "Easy, 12x12", "Hard, 6x6", "Solutions"})
    EXPECT_NE(contents.find(entry), std::string::npos) << entry << "\n" << contents;
  // Easy first: puzzles 1 to 3 of side 12 (four slots: the section's end),
  // then 4 to 10 of side 6, six to a full page and one.
  const std::vector<std::pair<std::string, std::vector<int>>> pages = {
      {"Easy, 12x12", {1, 2, 3}}, {"Hard, 6x6", {4, 5, 6, 7, 8, 9}}, {"Hard, 6x6", {10}}};
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const std::string text = page(static_cast<int>(k) + 4);
    EXPECT_EQ(count(text, pages[k].first), 1u) << text;
    EXPECT_EQ(count(text, "Puzzle "), pages[k].second.size()) << text;
    for (int number : pages[k].second) EXPECT_NE(text.find("Puzzle " + std::to_string(number) + "\n"), std::string::npos);
  }
  // The answer key on one page, a section after the other; a blank page
  // makes the count even.
  const std::string key = page(7);
  EXPECT_LT(key.find("Solutions: Easy, 12x12"), key.find("Solutions: Hard, 6x6")) << key;
  for (int number = 1; number <= 10; ++number)
    EXPECT_NE(key.find("Solution " + std::to_string(number) + "\n"), std::string::npos) << number;
  EXPECT_NE(key.find("\n7\n"), std::string::npos);  // the last page's number
  EXPECT_EQ(shell("pdftotext -f 8 -l 8 " + file("book.pdf") + " - 2>/dev/null").out.find_first_not_of("\f\n "), std::string::npos);
}

// A5 and US Letter; inner margins wider for the binding, on the left of a
// right-hand page; a page of one large grid holds it in the middle.
TEST_F(Book, PaperBindingAndALargeGridCentred) {
  const std::string list = catalogue("big.jsonl", {{"--side", "24", "--grade", "easy", "--count", "2", "--seed", "3"}});
  ASSERT_EQ(RunMaker({"book", list, "--out", file("a5.pdf"), "--paper", "a5", "--binding", "20"}).status, 0);
  EXPECT_NE(shell("pdfinfo " + file("a5.pdf")).out.find("Page size:       419.53 x 595.28 pts"), std::string::npos);
  ASSERT_EQ(RunMaker({"book", list, "--out", file("letter.pdf"), "--paper", "letter"}).status, 0);
  EXPECT_NE(shell("pdfinfo " + file("letter.pdf")).out.find("(letter)"), std::string::npos);

  const auto pixels = [&](int k) {
    const std::string prefix = file("page" + std::to_string(k));
    EXPECT_EQ(shell("pdftoppm -gray -r 40 -f " + std::to_string(k) + " -l " + std::to_string(k) + " " + file("a5.pdf") +
                    " " + prefix).status, 0);
    return Pixels::Read(prefix + "-" + std::to_string(k) + ".pgm");
  };
  // Pages 3 and 4 hold one puzzle each: the right-hand page 3 leaves the
  // binding on its left, page 4 on its right.
  const Pixels right = pixels(3), left = pixels(4);
  const std::array<int, 4> r = right.inked(), l = left.inked();
  const double millimetre = 40 / 25.4;
  EXPECT_NEAR(r[0] - l[0], 20 * millimetre, 2 * millimetre);
  // Below the running head and above the page number, the grid sits in
  // the middle of the text area.
  const int areaTop = static_cast<int>(27 * millimetre), areaBottom = right.height - static_cast<int>(26 * millimetre);
  const std::array<int, 4> grid = right.inked(areaTop, areaBottom);
  EXPECT_LT(std::abs((grid[1] + grid[3]) / 2 - (areaTop + areaBottom) / 2), static_cast<int>(5 * millimetre))
      << grid[1] << " " << grid[3];
  EXPECT_GT(grid[1] - areaTop, static_cast<int>(10 * millimetre)) << "a grid at the top of the page";
  EXPECT_EQ(RunMaker({"book", list, "--out", file("x.pdf"), "--binding", "-3"}).status, 2);
  EXPECT_EQ(RunMaker({"book", list, "--out", file("x.pdf"), "--paper", "a3"}).status, 2);
}

// With --regrade, grades the catalogue gets wrong give way to those graded
// here; a wrong side still stops the book.
TEST_F(Book, RegradePrintsTheGradesGradedHere) {
  {
    std::ofstream out(file("wrong.jsonl"));
    out << R"({"puzzle":"1001011010100101","grade":"expert","level":4})" "\n"
        << R"({"puzzle":"1001011010100101","grade":"superhard"})" "\n";
  }
  // The same puzzle twice, under two wrong grades.
  ToolRun run = RunMaker({"book", file("wrong.jsonl"), "--out", file("regraded.pdf"), "--regrade", "--allow-duplicates"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = shell("pdftotext -f 3 " + file("regraded.pdf") + " -").out;
  EXPECT_NE(text.find("Beginner, 4x4"), std::string::npos) << text;
  EXPECT_NE(text.find("Puzzle 2\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Expert"), std::string::npos);
  std::ofstream(file("side.jsonl")) << R"({"puzzle":"1001011010100101","side":8})" "\n";
  run = RunMaker({"book", file("side.jsonl"), "--out", file("side.pdf"), "--regrade"});
  EXPECT_EQ(run.err, "zerone-maker book: " + file("side.jsonl") + ":1: field \"side\": 8, but the puzzle has side 4\n");
  EXPECT_EQ(run.status, 1);
}

TEST_F(Book, ASolutionPageHoldsTheCataloguesSolution) {
  const std::string list = catalogue("one.jsonl", {{"--side", "8", "--grade", "medium", "--seed", "5"}});
  std::ifstream in(list);
  std::string line;
  std::getline(in, line);
  const std::size_t at = line.find("\"solution\":\"") + 12;
  const std::string solution = line.substr(at, 64);
  ASSERT_EQ(RunMaker({"book", list, "--out", file("one.pdf")}).status, 0);
  // Title, rules, the puzzle, its solution: one section, no contents.
  const std::string page = shell("pdftotext -f 4 -l 4 " + file("one.pdf") + " -").out;
  std::string digits;
  const std::string after = page.substr(page.find("Solution 1") + 10);
  for (char c : after.substr(0, after.rfind('4')))  // up to the page number
    if (c == '0' || c == '1') digits += c;
  EXPECT_EQ(digits, solution);
}

// Puzzles of the other rule sets: sections by size and rules, the rules
// page's words for signs and repeating lines, the signs drawn, and drawn
// files as wide as their boards.
TEST_F(Book, OtherRuleSetsInTheirOwnSections) {
  const std::string list = catalogue("rules.jsonl", {{"--side", "6", "--grade", "easy", "--seed", "1"},
                                                     {"--rules", "tango", "--side", "6", "--grade", "easy", "--seed", "1"},
                                                     {"--rules", "repeat", "--width", "8", "--height", "6", "--grade",
                                                      "easy", "--seed", "1"}});
  ASSERT_EQ(RunMaker({"book", list, "--out", file("rules.pdf")}).status, 0);
  const std::string text = shell("pdftotext -layout " + file("rules.pdf") + " -").out;
  for (const std::string& words :
       {std::string("Easy, 6x6\n"), std::string("Easy, 6x6 tango"), std::string("Easy, 8x6 repeat"),
        std::string("3. in puzzles headed classic, no two rows and no two columns are the same"),
        std::string("4. two cells joined by = hold the same digit, two joined by x different digits.")})
    EXPECT_NE(text.find(words), std::string::npos) << words;
  // Each sign clears the paper under it (a white fill, "1 g"): those of the
  // tango puzzle and its solution, and of the rules page's example.
  const auto signsOf = [](const std::string& line) {
    const std::size_t at = line.find("\"board\":\"");
    const std::string board = line.substr(at, line.find('"', at + 9) - at);
    return static_cast<int>(std::count(board.begin(), board.end(), '/')) + 1;
  };
  std::ifstream lines(list);
  std::string line, tango;
  while (std::getline(lines, line))
    if (line.find("\"rules\":\"tango\"") != std::string::npos) tango = line;
  const std::string example =
      RunMaker({"make", "--rules", "tango", "--side", "6", "--grade", "easy", "--puzzle-seed", "3", "--json"}).out;
  const std::string content = shell("qpdf --qdf --object-streams=disable " + file("rules.pdf") + " -").out;
  std::size_t patches = 0;
  for (std::size_t at = 0; (at = content.find("\n1 g\n", at)) != std::string::npos; ++at) ++patches;
  EXPECT_EQ(patches, static_cast<std::size_t>(2 * signsOf(tango) + 2 * signsOf(example)));

  ASSERT_EQ(RunMaker({"draw", list, "--out", file("files"), "--format", "svg"}).status, 0);
  std::ifstream wide(file("files/0003.svg"));
  std::stringstream svg;
  svg << wide.rdbuf();
  // The 8x6 board: wider than high.
  const std::string head = svg.str().substr(0, 300);
  const auto number = [&](const std::string& name) {
    const std::size_t at = head.find(name + "=\"") + name.size() + 2;
    return std::stod(head.substr(at, head.find('"', at) - at));
  };
  EXPECT_NEAR(number("width") / number("height"), 8.0 / 6.0, 0.05) << head;

  // A board that is not the line's puzzle.
  std::ofstream(file("bad.jsonl")) << "{\"puzzle\":\"" << std::string(36, '.') << "\",\"board\":\"tango:6x6:1"
                                   << std::string(35, '.') << "\"}\n";
  const ToolRun bad = RunMaker({"book", file("bad.jsonl"), "--out", file("bad.pdf")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("bad.jsonl:1: field \"board\": its cells are not the puzzle's"), std::string::npos) << bad.err;
}

// Forty sections and a long title, on every paper: every page's marks
// (Ghostscript's bounding box) within its margins, the inner one wider by
// the binding; the title wrapped, the contents over as many pages as it
// needs with every section and the solutions listed.
TEST_F(Book, EveryPageInsideItsMarginsOnEveryPaper) {
  std::vector<std::vector<std::string>> batches;
  for (int side = 6; side <= 20; side += 2)
    for (const char* grade : {"beginner", "easy", "medium", "hard", "expert"})
      batches.push_back({"--side", std::to_string(side), "--grade", grade, "--seed", "1"});
  const std::string list = catalogue("forty.jsonl", batches);
  {
    std::ofstream imprint(file("imprint.txt"));
    imprint << "© 2027 A Publisher\n\nAll rights reserved.\n";
  }
  const std::string title = "A Very Long Title for a Book of Binary Puzzles That Would Run Off the Page";
  const double point = 25.4 / 72, binding = 10;
  for (const char* paper : {"a4", "letter", "a5", "6x9", "5x8"}) {
    const std::string pdf = file(std::string(paper) + ".pdf");
    ASSERT_EQ(RunMaker({"book", list, "--out", pdf, "--paper", paper, "--title", title, "--binding", "10", "--imprint",
                        file("imprint.txt")}).status, 0) << paper;
    std::istringstream size(shell("pdfinfo " + pdf + " | sed -n 's/^Page size: *\\([0-9.]*\\) x \\([0-9.]*\\).*/\\1 \\2/p'").out);
    double width = 0, height = 0;
    size >> width >> height;
    width *= point, height *= point;
    std::istringstream boxes(shell("gs -q -dNOPAUSE -dBATCH -sDEVICE=bbox " + pdf + " 2>&1 | grep HiResBoundingBox").out);
    std::string tag;
    int pages = 0;
    for (double x0, y0, x1, y1; boxes >> tag >> x0 >> y0 >> x1 >> y1;) {
      ++pages;
      if (x1 <= x0) continue;  // a blank page
      // From the bottom-left corner, in millimetres; a right-hand (odd) page
      // has the binding on its left.
      const bool right = pages % 2 == 1;
      const std::string where = std::string(paper) + " page " + std::to_string(pages);
      EXPECT_GE(x0 * point, 15 + (right ? binding : 0)) << where;
      EXPECT_LE(x1 * point, width - 15 - (right ? 0 : binding)) << where;
      EXPECT_GE(y0 * point, 15) << where;
      EXPECT_LE(y1 * point, height - 15) << where;
    }
    EXPECT_GT(pages, 40) << paper;
    EXPECT_EQ(pages % 2, 0) << paper << ": printers bind leaves, two pages each";
    // The contents: from page 3 on, up to the first page of puzzles.
    const std::string text = shell("pdftotext -layout " + pdf + " - 2>/dev/null").out;
    const std::string contents = text.substr(0, text.find("Puzzle 1"));
    for (int side = 6; side <= 20; side += 2)
      EXPECT_NE(contents.find("Expert, " + std::to_string(side) + "x" + std::to_string(side)), std::string::npos) << paper;
    EXPECT_NE(contents.find("Solutions"), std::string::npos) << paper;
  }
}

// The rules page says what the book's grades ask, and lists those alone.
TEST_F(Book, RulesAndGradesOfTheGradesItHolds) {
  const std::string list = catalogue("guess.jsonl", {{"--side", "8", "--grade", "guessing", "--seed", "1"},
                                                     {"--side", "8", "--grade", "easy", "--seed", "1"}});
  ASSERT_EQ(RunMaker({"book", list, "--out", file("g.pdf")}).status, 0);
  const std::string rules = OneLine(shell("pdftotext -f 2 -l 2 " + file("g.pdf") + " - 2>/dev/null").out);
  EXPECT_NE(rules.find("Those graded Guessing need a guess somewhere"), std::string::npos) << rules;
  EXPECT_EQ(rules.find("without guessing"), std::string::npos) << rules;
  EXPECT_NE(rules.find("Guessing: "), std::string::npos) << rules;
  EXPECT_NE(rules.find("Easy: "), std::string::npos) << rules;
  EXPECT_EQ(rules.find("Expert: "), std::string::npos) << rules;
}

// Worksheets: the puzzles alone; and a title page without the credit line.
TEST_F(Book, WorksheetsAndTheCreditLine) {
  const std::string list = catalogue("sheet.jsonl", {{"--side", "8", "--grade", "easy", "--count", "7", "--seed", "2"}});
  ASSERT_EQ(RunMaker({"book", list, "--out", file("w.pdf"), "--no-title", "--no-rules", "--no-solutions"}).status, 0);
  const std::string text = shell("pdftotext " + file("w.pdf") + " - 2>/dev/null").out;
  EXPECT_EQ(text.rfind("Easy, 8x8", 0), 0u) << text.substr(0, 200);  // the first page: the first grids
  EXPECT_EQ(text.find("Solution"), std::string::npos);
  EXPECT_EQ(text.find("How to play"), std::string::npos);
  EXPECT_NE(shell("pdfinfo " + file("w.pdf")).out.find("Pages:           2\n"), std::string::npos);  // 6 and 1 grids
  ASSERT_EQ(RunMaker({"book", list, "--out", file("c.pdf"), "--no-credit"}).status, 0);
  EXPECT_EQ(shell("pdftotext -f 1 -l 1 " + file("c.pdf") + " - 2>/dev/null").out.find("Made with"), std::string::npos);
  ASSERT_EQ(RunMaker({"book", list, "--out", file("d.pdf")}).status, 0);
  EXPECT_NE(shell("pdftotext -f 1 -l 1 " + file("d.pdf") + " - 2>/dev/null").out.find("Made with zerone"), std::string::npos);
}

// Pages are full: sections of uneven lengths go on one after another, so
// a page at most half full is a section's last (the next one needs a new
// page) or the book's; the answer key holds a dozen grids or more a page.
TEST_F(Book, PagesAreFullAndTheAnswerKeyDense) {
  const std::string list =
      catalogue("uneven.jsonl", {{"--side", "6", "--grade", "easy", "--count", "7", "--seed", "1"},
                                 {"--side", "8", "--grade", "medium", "--count", "5", "--seed", "1"},
                                 {"--side", "10", "--grade", "hard", "--count", "9", "--seed", "1"},
                                 {"--side", "6", "--grade", "hard", "--count", "3", "--seed", "1"},
                                 {"--side", "12", "--grade", "beginner", "--count", "5", "--seed", "1"},
                                 {"--side", "10", "--grade", "beginner", "--count", "26", "--seed", "1"}});
  for (const char* paper : {"a4", "letter"}) {
    const std::string pdf = file(std::string(paper) + ".pdf"), prefix = file(paper);
    ASSERT_EQ(RunMaker({"book", list, "--out", pdf, "--paper", paper, "--no-title", "--no-rules"}).status, 0);
    ASSERT_EQ(shell("pdftoppm -gray -r 20 " + pdf + " " + prefix + " 2>/dev/null").status, 0);
    const int pages = std::stoi(shell("pdfinfo " + pdf + " | sed -n 's/^Pages: *//p'").out);
    const auto text = [&](int k) {
      return shell("pdftotext -f " + std::to_string(k) + " -l " + std::to_string(k) + " " + pdf + " - 2>/dev/null").out;
    };
    // A page's first line: the heading it opens with.
    const auto heading = [&](int k) { const std::string t = text(k); return t.substr(0, t.find('\n')); };
    int halfEmpty = 0, keyPages = 0;
    for (int k = 2; k <= pages; ++k) {  // after the contents
      char name[16];
      std::snprintf(name, sizeof name, "-%02d.pgm", k);
      const Pixels page = Pixels::Read(prefix + name);
      // Above the page number's band.
      const std::array<int, 4> ink = page.inked(0, page.height * 85 / 100);
      if (ink[3] < 0 || ink[3] > page.height / 2) continue;
      ++halfEmpty;
      const std::string here = text(k);
      const bool last = k == pages || (k + 1 <= pages && text(k + 1).find_first_not_of("\f\n ") == std::string::npos);
      const bool newSection = k < pages && here.find(heading(k + 1)) == std::string::npos;
      EXPECT_TRUE(last || newSection) << paper << " page " << k << " is half empty\n" << here;
    }
    EXPECT_LE(halfEmpty, 4) << paper;
    for (int k = 2; k <= pages; ++k) {
      const std::string here = text(k);
      if (here.find("Solutions: Beginner, 10x10") != 0) continue;
      std::size_t grids = 0;
      for (std::size_t at = here.find("Solution "); at != std::string::npos; at = here.find("Solution ", at + 1)) ++grids;
      // A page of that section alone holds at least twelve.
      if (here.find("Solutions: ", 1) != std::string::npos) continue;
      ++keyPages;
      EXPECT_GE(grids, 12u) << paper << "\n" << here;
    }
    EXPECT_GT(keyPages, 0) << paper;
  }
}

// --per-page sets the grids on a page; --pages-multiple pads the page
// count with blank pages; grids too small to write in are warned of.
TEST_F(Book, PerPageAndPageMultiples) {
  const std::string list = catalogue("nine.jsonl", {{"--side", "8", "--grade", "easy", "--count", "9", "--seed", "4"}});
  for (const auto& [perPage, pages] : std::vector<std::pair<std::string, int>>{{"1", 9}, {"4", 3}, {"9", 1}}) {
    const std::string pdf = file("p" + perPage + ".pdf");
    const ToolRun run = RunMaker({"book", list, "--out", pdf, "--per-page", perPage, "--no-title", "--no-rules",
                                  "--no-solutions", "--pages-multiple", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(shell("pdfinfo " + pdf).out.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
        << perPage;
  }
  ASSERT_EQ(RunMaker({"book", list, "--out", file("m.pdf"), "--pages-multiple", "16"}).status, 0);
  EXPECT_NE(shell("pdfinfo " + file("m.pdf")).out.find("Pages:           16\n"), std::string::npos);
  const ToolRun small = RunMaker({"book", list, "--out", file("s.pdf"), "--per-page", "64", "--paper", "a5"});
  EXPECT_EQ(small.status, 0);
  EXPECT_NE(small.err.find("zerone-maker book: warning: the 8x8 puzzles print with "), std::string::npos) << small.err;
  EXPECT_NE(small.err.find(" mm cells, small to write in"), std::string::npos) << small.err;
  for (const auto& [option, value] : std::vector<std::pair<std::string, std::string>>{
           {"--per-page", "0"}, {"--per-page", "65"}, {"--pages-multiple", "0"}, {"--pages-multiple", "0x4"},
           {"--lang", "es"}, {"--volume-pages", "4"}, {"--first-number", "0"}, {"--imprint", ""}, {"--font", ""}}) {
    const ToolRun run = RunMaker({"book", list, "--out", file("x.pdf"), option, value});
    EXPECT_EQ(run.status, 2) << option << " " << value;
    EXPECT_NE(run.err.find(option), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(file("x.pdf")));
}

// The publisher's imprint on the title's back, another font, the words of
// another language, and the marks print services look for.
TEST_F(Book, ImprintFontLanguageAndPrintMarks) {
  const std::string list = catalogue("two.jsonl", {{"--side", "6", "--grade", "easy", "--count", "2", "--seed", "1"},
                                                   {"--side", "6", "--grade", "guessing", "--seed", "1"}});
  {
    std::ofstream imprint(file("imprint.txt"));
    imprint << "© 2027 Uitgeverij Voorbeeld, Utrecht\r\n\r\nISBN 978-90-00-00000-0\nGedrukt in Nederland\n\n";
  }
  const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  ASSERT_EQ(RunMaker({"book", list, "--out", file("nl.pdf"), "--lang", "nl", "--imprint", file("imprint.txt"),
                      "--font", serif}).status, 0);
  const auto page = [&](int k) {
    return OneLine(shell("pdftotext -f " + std::to_string(k) + " -l " + std::to_string(k) + " " + file("nl.pdf") + " - 2>/dev/null").out);
  };
  EXPECT_NE(page(1).find("Binaire puzzels"), std::string::npos) << page(1);
  EXPECT_NE(page(1).find("Gemaakt met zerone"), std::string::npos) << page(1);
  EXPECT_EQ(page(2), "© 2027 Uitgeverij Voorbeeld, Utrecht ISBN 978-90-00-00000-0 Gedrukt in Nederland ");
  for (const char* words : {"Zo speel je", "Bij de puzzels van de graad Gokken moet je ergens gokken", "Makkelijk: ", "Gokken: "})
    EXPECT_NE(page(3).find(words), std::string::npos) << words << "\n" << page(3);
  EXPECT_NE(page(4).find("Inhoud"), std::string::npos) << page(4);
  EXPECT_NE(page(5).find("Makkelijk, 6x6"), std::string::npos) << page(5);
  EXPECT_NE(page(5).find("Puzzel 1"), std::string::npos) << page(5);
  const std::string info = shell("pdfinfo " + file("nl.pdf")).out;
  EXPECT_NE(info.find("Subject:         3 binaire puzzels van zijde 6, makkelijk tot gokken\n"), std::string::npos) << info;
  EXPECT_NE(shell("pdffonts " + file("nl.pdf")).out.find("DejaVuSerif"), std::string::npos);
  // PDF/X-1a: an output intent, the version, trapping, an ID; text copied
  // out as written, with no complaint from the reader.
  const std::string objects = shell("qpdf --qdf --object-streams=disable " + file("nl.pdf") + " -").out;
  for (const char* mark : {"/S /GTS_PDFX", "/OutputConditionIdentifier (CGATS TR 001)", "/GTS_PDFXVersion (PDF/X-1:2001)",
                           "/GTS_PDFXConformance (PDF/X-1a:2001)", "/Trapped /False", "/ID [", "beginbfrange"})
    EXPECT_NE(objects.find(mark), std::string::npos) << mark;
  EXPECT_EQ(shell("pdftotext " + file("nl.pdf") + " /dev/null 2>&1").out, "");
  EXPECT_EQ(shell("head -c 8 " + file("nl.pdf")).out, "%PDF-1.3");

  ASSERT_EQ(RunMaker({"book", list, "--out", file("fr.pdf"), "--lang", "fr", "--no-rules"}).status, 0);
  EXPECT_NE(shell("pdfinfo " + file("fr.pdf")).out.find("Subject:         3 grilles binaires de côté 6, facile à hasard\n"),
            std::string::npos);
  ASSERT_EQ(RunMaker({"book", list, "--out", file("de.pdf"), "--lang", "de", "--no-title"}).status, 0);
  EXPECT_NE(OneLine(shell("pdftotext -f 1 -l 1 " + file("de.pdf") + " - 2>/dev/null").out).find("So wird gespielt"),
            std::string::npos);

  const ToolRun badFont = RunMaker({"book", list, "--out", file("f.pdf"), "--font", file("imprint.txt")});
  EXPECT_EQ(badFont.status, 1);
  EXPECT_NE(badFont.err.find("could not load the font " + file("imprint.txt")), std::string::npos) << badFont.err;
  EXPECT_FALSE(fs::exists(file("f.pdf")));
  const ToolRun noImprint = RunMaker({"book", list, "--out", file("f.pdf"), "--imprint", file("absent.txt")});
  EXPECT_EQ(noImprint.status, 1);
  EXPECT_NE(noImprint.err.find("--imprint needs a readable file: " + file("absent.txt")), std::string::npos);
  {
    std::ofstream imprint(file("long.txt"));
    for (int k = 0; k < 400; ++k) imprint << "line " << k << "\n";
  }
  const ToolRun tooLong = RunMaker({"book", list, "--out", file("f.pdf"), "--imprint", file("long.txt")});
  EXPECT_EQ(tooLong.err, "zerone-maker book: the imprint does not fit on a page, even in 6-point type\n");
  EXPECT_FALSE(fs::exists(file("f.pdf")));
}

// Volumes under a page limit, numbered on; --first-number starts elsewhere.
TEST_F(Book, VolumesNumberedOn) {
  const std::string list = catalogue("forty.jsonl", {{"--side", "8", "--grade", "easy", "--count", "40", "--seed", "5"}});
  ASSERT_EQ(RunMaker({"book", list, "--out", file("set.pdf"), "--volume-pages", "8", "--first-number", "101"}).status, 0);
  int next = 101, volume = 1;
  for (; fs::exists(file("set-" + std::to_string(volume) + ".pdf")); ++volume) {
    const std::string pdf = file("set-" + std::to_string(volume) + ".pdf");
    const int pages = std::stoi(shell("pdfinfo " + pdf + " | sed -n 's/^Pages: *//p'").out);
    EXPECT_LE(pages, 8);
    EXPECT_EQ(pages % 2, 0);
    const std::string text = shell("pdftotext " + pdf + " - 2>/dev/null").out;
    EXPECT_NE(text.find("Volume " + std::to_string(volume)), std::string::npos);
    EXPECT_NE(shell("pdfinfo " + pdf).out.find("Title:           Binary puzzles, Volume " + std::to_string(volume) + "\n"),
              std::string::npos);
    // Its puzzles go on from the last volume's, each with its solution.
    EXPECT_NE(text.find("Puzzle " + std::to_string(next) + "\n"), std::string::npos) << volume << "\n" << text;
    while (text.find("Puzzle " + std::to_string(next) + "\n") != std::string::npos) {
      EXPECT_NE(text.find("Solution " + std::to_string(next) + "\n"), std::string::npos) << next;
      ++next;
    }
  }
  EXPECT_EQ(next, 141);
  EXPECT_EQ(volume - 1, 2);  // 30 puzzles in 8 pages, and 10
  EXPECT_FALSE(fs::exists(file("set.pdf")));
  EXPECT_EQ(RunMaker({"book", list, "--out", "-", "--volume-pages", "100"}).status, 2);
}

// Titles and authors in any script: printed as typed, and the document's
// information in the same words.
TEST_F(Book, UnicodeTitlesAndAuthors) {
  const std::string list = catalogue("one.jsonl", {{"--side", "6", "--grade", "easy", "--seed", "1"}});
  const std::string title = "Binäre Rätsel — Band 2", author = "Zoë Łukasz, Ωμέγα Жук";
  ASSERT_EQ(RunMaker({"book", list, "--out", file("u.pdf"), "--title", title, "--author", author}).status, 0);
  const std::string info = shell("pdfinfo " + file("u.pdf")).out;
  EXPECT_NE(info.find("Title:           " + title + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Author:          " + author + "\n"), std::string::npos) << info;
  const std::string page = shell("pdftotext -f 1 -l 1 " + file("u.pdf") + " - 2>/dev/null").out;
  EXPECT_NE(page.find(title), std::string::npos) << page;
  EXPECT_NE(page.find(author), std::string::npos) << page;
}

// Options read as the others are: decimal millimetres, nothing empty;
// papers in any case; duplicates kept when asked.
TEST_F(Book, OptionsAndDuplicates) {
  const std::string list = catalogue("twice.jsonl", {{"--side", "6", "--grade", "easy", "--seed", "1", "--count", "2"},
                                                     {"--side", "6", "--grade", "easy", "--seed", "1"}});
  for (const std::string binding : {"0x10", "", "1e1", "-1", "40.5", " 8"}) {
    const ToolRun run = RunMaker({"book", list, "--out", file("b.pdf"), "--allow-duplicates", "--binding", binding});
    EXPECT_EQ(run.status, 2) << binding;
    EXPECT_NE(run.err.find("--binding takes millimetres from 0 to 40, not \"" + binding + "\""), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(file("b.pdf")));
  ASSERT_EQ(RunMaker({"book", list, "--out", file("b.pdf"), "--allow-duplicates", "--binding", "12.5", "--paper", "A5"}).status, 0);
  EXPECT_NE(shell("pdftotext " + file("b.pdf") + " -").out.find("Puzzle 3"), std::string::npos);
  // Papers by name in any case, the trims self-publishers print, any size with its unit.
  for (const auto& [paper, size] : std::vector<std::pair<std::string, std::string>>{
           {"Letter", "612 x 792 pts"}, {"6X9", "432 x 648 pts"}, {"5.5x8.5", "396 x 612 pts"},
           {"152x229mm", "430.866 x 649.134 pts"}, {"7x10in", "504 x 720 pts"}}) {
    ASSERT_EQ(RunMaker({"book", list, "--out", file("p.pdf"), "--allow-duplicates", "--paper", paper}).status, 0) << paper;
    EXPECT_NE(shell("pdfinfo " + file("p.pdf")).out.find("Page size:       " + size), std::string::npos) << paper;
  }
  // Every page names its trim and bleed, the whole page.
  const std::string content = shell("qpdf --qdf --object-streams=disable " + file("p.pdf") + " -").out;
  const int pages = std::stoi(shell("pdfinfo " + file("p.pdf") + " | sed -n 's/^Pages: *//p'").out);
  for (const std::string box : {"/TrimBox [\n    0\n    0\n    504\n    720\n  ]", "/BleedBox [\n    0\n    0\n    504\n    720\n  ]"}) {
    std::size_t found = 0;
    for (std::size_t at = 0; (at = content.find(box, at)) != std::string::npos; ++at) ++found;
    EXPECT_EQ(found, static_cast<std::size_t>(pages)) << box;
  }
  for (const std::string paper : {"b5", "9x9", "6x9cm", "50x60mm", "6x9 in", ""})
    EXPECT_EQ(RunMaker({"book", list, "--out", file("p.pdf"), "--allow-duplicates", "--paper", paper}).status, 2) << paper;
  const ToolRun refused = RunMaker({"draw", list, "--out", file("files"), "--format", "svg"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("twice.jsonl:3: the same puzzle as " + list + ":1"), std::string::npos) << refused.err;
  EXPECT_EQ(RunMaker({"draw", list, "--out", file("files"), "--format", "svg", "--allow-duplicates"}).status, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(file("files")), fs::directory_iterator()), 3);
}

TEST_F(Book, BadCataloguesAndOutputsWriteNothing) {
  struct Case {
    std::string line;
    std::string fault;
  } cases[] = {
      // Not JSON at all, or JSON of another shape.
      {"not json", "not JSON"},
      {R"({"puzzle":"1001011010100101","index":-abc})", "not JSON"},
      {R"({"puzzle":"1001011010100101","index":12abc})", "not JSON"},
      {R"({"puzzle":"1001011010100101","index":0x1F})", "not JSON"},
      {R"({"puzzle":"\ud800"})", "not JSON"},  // half a surrogate pair
      {R"({"puzzle":"1001011010100101"} {})", "not JSON"},
      {R"(["puzzle","1001011010100101"])", "not a puzzle (a JSON object with \"puzzle\")"},
      {"{\"board\":\"1001011010100101\"}", "not a puzzle (a JSON object with \"puzzle\")"},
      // Fields of the wrong type.
      {R"({"puzzle":1001011010100101})", "field \"puzzle\": not a string"},
      {R"({"puzzle":"1001011010100101","side":"4"})", "field \"side\": not a whole number"},
      {R"({"puzzle":"1001011010100101","grade":{"name":"easy"}})", "field \"grade\": not a string"},
      {R"({"puzzle":"1001011010100101","seed":-1})", "field \"seed\": not a whole number from 0"},
      // Fields that are not the puzzle's.
      {R"({"puzzle":"1001011010100101","side":6})", "field \"side\": 6, but the puzzle has side 4"},
      {R"({"puzzle":"1001011010100101","grade":"expert"})",
       "field \"grade\": \"expert\", but the puzzle grades beginner (level 1)"},
      {R"({"puzzle":"1001011010100101","level":3})", "field \"level\": 3, but the puzzle grades beginner (level 1)"},
      {R"({"puzzle":"1001011010100101","grade":"superhard"})",
       "field \"grade\": unknown grade \"superhard\" (see 'zerone-maker grade --scale')"},
      {"{\"puzzle\":\"10x\"}", "not a puzzle: bad string length"},
      {"{\"puzzle\":\"1.0...........10\"}", "the puzzle has several solutions"},
      {"{\"puzzle\":\"111.............\"}", "the puzzle has no solution"},
      {"{\"puzzle\":\"1001011010100101\",\"solution\":\"0110100101011010\"}", "the solution given is not the puzzle's"},
      // The first line's puzzle again.
      {"{\"puzzle\":\"1001011010100101\",\"index\":7}", "the same puzzle as " + file("bad.jsonl") + ":1 (--allow-duplicates keeps both)"},
  };
  for (const Case& c : cases) {
    {
      std::ofstream out(file("bad.jsonl"));
      out << "{\"puzzle\":\"1001011010100101\"}\n\n" << c.line << "\n";
    }
    const ToolRun run = RunMaker({"book", file("bad.jsonl"), "--out", file("bad.pdf")});
    EXPECT_EQ(run.err, "zerone-maker book: " + file("bad.jsonl") + ":3: " + c.fault + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(file("bad.pdf")));
  }
  const ToolRun unwritable =
      RunMaker({"book", "--out", file("missing/book.pdf")}, "{\"puzzle\":\"1001011010100101\"}\n");
  EXPECT_EQ(unwritable.err, "zerone-maker book: open " + file("missing/book.pdf") + ": no such file or directory\n");
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(RunMaker({"book", file("absent.jsonl"), "--out", file("x.pdf")}).err,
            "zerone-maker book: " + file("absent.jsonl") + ": cannot be read\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // bad.jsonl alone
}

}  // namespace
