// End to end: zerone-maker book, checked with real PDF tools (qpdf,
// poppler-utils).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run_tool.h"

namespace {

namespace fs = std::filesystem;

ToolRun shell(const std::string& command) { return RunProgram("/bin/bash", {"-c", command}, "/dev/null", 120, ""); }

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

TEST_F(Book, PagesNumbersGradesAndEmbeddedFont) {
  const std::string list = catalogue("list.jsonl", {{"--side", "6", "--grade", "hard", "--count", "7", "--seed", "1"},
                                                    {"--side", "12", "--grade", "easy", "--count", "3", "--seed", "2"}});
  const ToolRun run = RunMaker({"book", list, "--out", file("book.pdf"), "--sort", "grade"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(shell("qpdf --check " + file("book.pdf")).status, 0);
  // Puzzles: six of side 6 to a page, then one; four of side 12 to a page.
  // Solutions: twelve and nine to a page.
  const std::string info = shell("pdfinfo " + file("book.pdf")).out;
  EXPECT_NE(info.find("Pages:           5\n"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  EXPECT_NE(shell("pdffonts " + file("book.pdf")).out.find(" yes yes "), std::string::npos);  // embedded, subset

  const std::string text = shell("pdftotext " + file("book.pdf") + " -").out;
  // Sorted by grade: the three easy puzzles come first.
  for (int k = 1; k <= 10; ++k) {
    const std::string grade = k <= 3 ? "easy" : "hard";
    EXPECT_NE(text.find("Puzzle " + std::to_string(k) + " (" + grade + ")"), std::string::npos) << k;
    EXPECT_NE(text.find("Solution " + std::to_string(k) + "\n"), std::string::npos) << k;
  }
  EXPECT_NE(text.find("\n5\n"), std::string::npos);  // the last page's number

  // The first page shows its grids: a good share of dark pixels.
  ASSERT_EQ(shell("pdftoppm -gray -r 30 -f 1 -l 1 " + file("book.pdf") + " " + file("page")).status, 0);
  std::ifstream pgm(file("page-1.pgm"), std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  pgm >> magic >> width >> height >> maximum;
  pgm.get();
  std::string pixels((std::istreambuf_iterator<char>(pgm)), std::istreambuf_iterator<char>());
  ASSERT_EQ(magic, "P5");
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
  const auto dark = std::count_if(pixels.begin(), pixels.end(), [](char p) { return static_cast<unsigned char>(p) < 128; });
  EXPECT_GT(dark, static_cast<long>(pixels.size() / 50));
}

// With --regrade, grades the catalogue gets wrong give way to those graded
// here; a wrong side still stops the book.
TEST_F(Book, RegradePrintsTheGradesGradedHere) {
  {
    std::ofstream out(file("wrong.jsonl"));
    out << R"({"puzzle":"1001011010100101","grade":"expert","level":4})" "\n"
        << R"({"puzzle":"1001011010100101","grade":"superhard"})" "\n";
  }
  ToolRun run = RunMaker({"book", file("wrong.jsonl"), "--out", file("regraded.pdf"), "--regrade"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = shell("pdftotext " + file("regraded.pdf") + " -").out;
  EXPECT_NE(text.find("Puzzle 1 (beginner)"), std::string::npos) << text;
  EXPECT_NE(text.find("Puzzle 2 (beginner)"), std::string::npos) << text;
  EXPECT_EQ(text.find("expert"), std::string::npos);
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
  ASSERT_EQ(RunMaker({"book", list, "--out", file("one.pdf"), "--paper", "letter"}).status, 0);
  EXPECT_NE(shell("pdfinfo " + file("one.pdf")).out.find("(letter)"), std::string::npos);
  const std::string page = shell("pdftotext -f 2 -l 2 " + file("one.pdf") + " -").out;
  std::string digits;
  const std::string after = page.substr(page.find("Solution 1") + 10);
  for (char c : after.substr(0, after.rfind('2')))  // up to the page number
    if (c == '0' || c == '1') digits += c;
  EXPECT_EQ(digits, solution);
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
