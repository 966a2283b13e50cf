// The PDF mode, checked with real PDF tools (qpdf, poppler-utils).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boards.h"
#include "run_tool.h"
#include "tool/pdf.h"
#include "common/pdf_writer.h"

namespace {

namespace fs = std::filesystem;

// What one command printed and how it ended. The status stays -1 when the pipe cannot be opened,
// so a caller that expects 0 fails then too.
struct Shell {
  std::string out;
  int status;
};

// Runs the command through the system shell with stderr folded into stdout, so `out` mixes both.
// Callers put file paths in single quotes because the shell splits and expands the text.
Shell shell(const std::string& command) {
  Shell result{"", -1};
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  // pclose waits for the command and returns its wait status, from which WEXITSTATUS takes the
  // exit code. It comes after the read loop has met the end of output; closing earlier could cut
  // off a command that is still writing.
  result.status = WEXITSTATUS(pclose(pipe));
  return result;
}

class PdfMode : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("zerone-pdf-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // Checks the file is a sound one-page A4 PDF in Helvetica whose text reads
  // as the board's string form, with only the grid's frame drawn, of cells
  // `cell` millimetres wide.
  void expectGrid(const std::string& pdf, const std::string& text, double cell = 8) {
    // The board is square, so its side is the root of the text's length: 36 characters give 6.
    // Rounding keeps a root just below a whole number from being cut down.
    const int side = static_cast<int>(std::lround(std::sqrt(text.size())));
    EXPECT_EQ(shell("qpdf --check '" + pdf + "'").status, 0);
    const std::string info = shell("pdfinfo '" + pdf + "'").out;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    // The space after the name ends it, so a variant such as Helvetica-Bold does not match.
    EXPECT_NE(shell("pdffonts '" + pdf + "'").out.find("Helvetica "), std::string::npos);

    std::string read;
    // pdftotext adds spaces and line breaks to keep the layout. Only the board's three characters
    // are kept, so the check covers their reading order and not their spacing.
    for (char c : shell("pdftotext -layout '" + pdf + "' -").out)
      if (c == '0' || c == '1' || c == '.') read.push_back(c);
    EXPECT_EQ(read, text);

    expectOnlyTheFrame(pdf, side, cell);
  }

  // Every stroked segment lies on the outer square of side cell × side, and
  // together they are 4 × side cell edges.
  void expectOnlyTheFrame(const std::string& pdf, int side, double cell) {
    // The raw bytes of the file are searched, which finds the strokes only while the page content
    // is stored uncompressed.
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // Each edge is stroked as "x0 y0 m" and "x1 y1 l" on two lines.
    std::vector<std::array<double, 4>> segments;
    std::array<double, 2> start{};
    for (std::string line; std::getline(content, line);) {
      std::istringstream words(line);
      double x, y;
      std::string op, rest;
      // A line counts only if it is exactly two numbers and one word. If a fourth word can be
      // read, it is some other operator or data and is skipped.
      if (!(words >> x >> y >> op) || (words >> rest)) continue;
      if (op == "m") start = {x, y};
      if (op == "l") segments.push_back({start[0], start[1], x, y});
    }
    // This must stop the test: with no segments the extremes below would keep their starting
    // values. A side of 6 needs 24 edges.
    ASSERT_EQ(segments.size(), static_cast<size_t>(4 * side));
    double left = 1e9, right = 0, top = 0, bottom = 1e9;
    for (const auto& s : segments) {
      left = std::min({left, s[0], s[2]});
      right = std::max({right, s[0], s[2]});
      bottom = std::min({bottom, s[1], s[3]});
      // PDF's y axis points up, so the top edge has the largest y.
      top = std::max({top, s[1], s[3]});
    }
    // From millimetres to PDF points, 72 to the inch of 25.4 mm: 6 cells of 8 mm are 48 mm, or
    // about 136.06 points.
    const double frame = cell * side * 72 / 25.4;
    EXPECT_NEAR(right - left, frame, 0.01);
    EXPECT_NEAR(top - bottom, frame, 0.01);
    // The coordinates come back from decimal text, so positions count as equal within 0.01 point.
    auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
    for (const auto& s : segments) {
      const bool vertical = near(s[0], s[2]), horizontal = near(s[1], s[3]);
      // An edge has to run along one of the four sides; a line between inner cells fails here even
      // if the number of segments is right.
      EXPECT_TRUE((vertical && (near(s[0], left) || near(s[0], right))) ||
                  (horizontal && (near(s[1], top) || near(s[1], bottom))))
          << s[0] << " " << s[1] << " " << s[2] << " " << s[3];
    }
  }

  fs::path dir_;
};

TEST_F(PdfMode, GridsOfSidesTwoAndSix) {
  for (const std::string text : {"1..0", "0..1..........0..1...0.......0.0...."}) {
    const std::string pdf = file("grid.pdf");
    ToolRun run = RunTool({"--board", text, "--to-pdf", pdf, "--out"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.ends_with("\n\n" + text + "\n"));
    expectGrid(pdf, text);
  }
}

// Up to side 22, 8 mm cells fit between A4's 10 mm margins; larger boards
// are drawn smaller, 190 mm wide, every cell on the page.
TEST_F(PdfMode, LargeBoardsFitThePage) {
  for (const int side : {22, 30, 64}) {
    std::string text;
    // A fixed mix of digits and blanks that repeats every five columns; row 0 starts 0.110. One
    // remainder in five gives a blank.
    for (int k = 0; k < side * side; ++k) text += "01."[(k % side * 7 + k / side * 3) % 5 % 3];
    const std::string pdf = file("large.pdf");
    ToolRun run = RunTool({"--board", text, "--to-pdf", pdf});
    EXPECT_EQ(run.status, 0) << side;
    // 22 cells of 8 mm take 176 mm and fit in 190, while 30 would take 240, so those shrink to
    // about 6.33 mm.
    expectGrid(pdf, text, side == 22 ? 8 : 190.0 / side);
  }
}

TEST_F(PdfMode, WinsOverTheSolvingModes) {
  const std::string pdf = file("puzzle.pdf");
  ToolRun run = RunTool({"--board", "1.0...........10", "--simple", "--all", "--reduce", "--to-pdf", pdf, "--vl", "3"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The blanks are still there: the board is printed as given, neither solved nor reduced.
  EXPECT_EQ(run.out, "\n1 . 0 . \n. . . . \n. . . . \n. . 1 0 \n\n");
  expectGrid(pdf, "1.0...........10");
}

TEST_F(PdfMode, RendersANewBoard) {
  const std::string pdf = file("new.pdf");
  ToolRun run = RunTool({"--new", "6", "--to-pdf", pdf, "--out"});
  ASSERT_EQ(run.status, 0);
  // The new board is not known beforehand, so it is taken from the end of the output: 36 cells and
  // a newline are the last 37 characters. The assertion above matters, since on a shorter output
  // the subtraction would wrap and substr would throw.
  const std::string text = run.out.substr(run.out.size() - 37, 36);
  expectGrid(pdf, text);
}

// Whenever the file is not written whole: one log line naming the file and
// the cause, status 1, and no string form even with --out.
TEST_F(PdfMode, UnwritableFileFailsWithOneLogLine) {
  fs::create_directories(file("folder"));
  // The first two cases fail on opening the file. /dev/full can be opened but refuses the data,
  // which reaches the write error instead.
  const struct {
    std::string pdf, message;
  } cases[] = {
      {file("missing/grid.pdf"), "open " + file("missing/grid.pdf") + ": no such file or directory"},
      {file("folder"), "open " + file("folder") + ": is a directory"},
      {"/dev/full", "write /dev/full: no space left on device"},
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool({"--board", "1..0", "--to-pdf", c.pdf, "--out"});
    EXPECT_EQ(run.status, 1) << c.pdf;
    EXPECT_EQ(run.out, "\n1 . \n. 0 \n\n");
    EXPECT_EQ(StripLogPrefixes(run.err), c.message + "\n");
  }
  // The tool must not create the parent folder of the file it was asked for.
  EXPECT_FALSE(fs::exists(file("missing")));
}

TEST(PdfWriter, DocumentFailureIsReportedWithoutBytes) {
  common::PdfWriter writer("P", "cm", "A4", "");
  writer.SetFont("Arial", "", 14);
  writer.AddPage();
  // The drawing calls still run after the bad unit; the error comes out only at Output, with no
  // bytes beside it.
  writer.CellFormat(8, 8, "1", "TLBR", 0, "CM", false, 0);
  auto [bytes, err] = writer.Output();
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "unsupported unit: cm");
  EXPECT_EQ(bytes, "");
}

TEST(RenderPdf, GivesTheBytesTheFileWouldHold) {
  // This test has no fixture to clean up after it, so it names its own file by process id and
  // removes it below.
  const std::string pdf = (fs::temp_directory_path() / ("zerone-render-" + std::to_string(getpid()) + ".pdf")).string();
  const zerone::Zerone board = FromString("0..1..........0..1...0.......0.0....");
  auto [bytes, err] = tool::RenderPdf(board);
  ASSERT_EQ(err, nullptr);
  ASSERT_EQ(tool::zerone2pdf(board, pdf), nullptr);
  std::ifstream written(pdf, std::ios::binary);
  const std::string onDisk((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  fs::remove(pdf);
  EXPECT_TRUE(bytes.starts_with("%PDF-"));
  // The two results come from separate calls, so they match only if the bytes depend on nothing
  // but the board.
  EXPECT_EQ(bytes, onDisk);
}

TEST(zerone2pdf, NeedsAFileName) {
  zerone::Error err = tool::zerone2pdf(FromString("1..0"), "");
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "no PDF file name");
}

}  // namespace
