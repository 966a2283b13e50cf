// End to end: zerone-maker's streaming commands stop their work when their
// output fails, and its progress line never mixes with their results.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "run_tool.h"
#include "text_match.h"
#include "sanitized.h"

namespace {

// Runs a shell command line, the maker's path as $M.
ToolRun shell(const std::string& command, int timeoutSeconds = 60) {
  return RunProgram("/bin/bash", {"-c", "export M='" ZERONE_MAKER_BINARY "'; " + command}, "/dev/null", timeoutSeconds, "");
}

// Work that would take minutes, stopped at once by output that fails: a
// full device before the first result, a file at its size limit after
// some. One line, status 1, well inside the time the work would take.
TEST(MakerOutput, FailedOutputStopsTheWorkAtOnce) {
  const std::string file = testing::TempDir() + "zerone-maker-output-limit";
  const std::string full = " > /dev/full", limited = " > " + file;
  // 16 KiB, and the signal ignored: writes past it fail with EFBIG.
  const std::string limit = "ulimit -f 16; trap '' XFSZ; ";
  const struct {
    std::string command, name, cause;
  } cases[] = {
      {"$M make --side 30 --grade expert --count 100000 --json --threads 2 --seed 1" + full, "make", "no space left on device"},
      {"$M make --side 6 --grade easy --count 4000000 --threads 2 --seed 1" + full, "make", "no space left on device"},
      {limit + "$M make --side 20 --grade hard --count 100000 --json --threads 2 --seed 1" + limited, "make", "file too large"},
      {"$M count --side 12 --shard 0/256 --threads 2" + full, "count", "no space left on device"},
      {"yes 1.0...........10 | head -n 1000000 | $M grade --json" + full, "grade", "no space left on device"},
      {"yes 1.0...........10 | head -n 1000000 | (" + limit + "$M grade --json" + limited + ")", "grade", "file too large"},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const ToolRun run = shell(c.command, 30);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.command;
    EXPECT_EQ(run.status, 1) << c.command;
    EXPECT_EQ(run.err, "zerone-maker " + c.name + ": write standard output: " + c.cause + "\n") << c.command;
  }
  std::remove(file.c_str());
}

// A reader that goes away ends the work quietly, by SIGPIPE, even in the
// middle of a count that prints only at its end.
TEST(MakerOutput, AReaderGoneEndsTheWorkQuietly) {
  for (const std::string command : {"$M count --side 12 --shard 0/256 --threads 2 | (sleep 1; exit 0)",
                                    "$M make --side 20 --grade hard --count 100000 --json --threads 2 | head -c 1"}) {
    const auto start = std::chrono::steady_clock::now();
    const ToolRun run = shell(command + " >/dev/null; echo ${PIPESTATUS[0]}", 30);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << command;
    EXPECT_EQ(run.out, "141\n") << command;
    EXPECT_EQ(run.err, "") << command;
  }
}

// Through a terminal (script's pseudo-terminal carries standard output and
// standard error alike): every result starts on a clean line, the progress
// line names its units, and the last one is cleared when the work ends.
TEST(MakerOutput, TheProgressLineNeverRunsIntoResults) {
  const std::string progress(R"(\r([0-9]+ %(, [0-9][0-9,.]* (puzzles|pages)/s)?(, [0-9]+ (s|min [0-9]{2} s|h [0-9]{2} min) left)?)?\x1b\[K)");
  // Under a sanitizer, runs that still last long enough for progress lines.
  const std::string make = "$M make --side 14 --grade medium --json --threads 2 --seed 3 --count " +
                           std::to_string(testing_scale::Scaled(3000, 300));
  const std::string count = testing_scale::kSanitized ? "$M count --side 10 --threads 2 --shard 0/16"
                                                      : "$M count --side 10 --threads 2";
  const struct {
    std::string command, results;  // what the terminal shows once the progress lines are taken out
  } cases[] = {
      {make, shell(make).out},
      {count, testing_scale::kSanitized ? shell(count).out : "48183195384\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = shell("script -q -e -c '" + c.command + "' /dev/null");
    ASSERT_EQ(run.status, 0) << c.command << run.err;
    // The terminal turns each newline into a carriage return and a newline.
    const std::string terminal = ReplaceAll(run.out, "\r\n", "\n");
    const std::string shown = ReplaceAll(terminal, progress, "");
    EXPECT_EQ(shown, c.results) << c.command;
    EXPECT_TRUE(Contains(terminal, R"(\r[0-9]+ %)")) << c.command << ": no progress shown";
    EXPECT_TRUE(terminal.ends_with("\r\x1b[K") || terminal.ends_with("\n")) << c.command;
  }
  // Into a file or a pipe, none of it.
  const ToolRun piped = shell("$M make --side 8 --grade easy --count 50 --seed 1 2>&1 | cat");
  EXPECT_EQ(piped.out.find('\r'), std::string::npos);
}

// hint's board on a terminal: labels as the text names cells, and each
// kind of cell told apart by its marks without colour; colour besides on a
// terminal that has it; a board wider than the terminal never wraps.
TEST(MakerOutput, HintDrawsTheBoardForEveryTerminal) {
  const std::string puzzle = ".1...1.........1.0....101.1.....00..";
  const std::string hint = "$M hint --puzzle " + puzzle + " --board 0" + puzzle.substr(1);
  ToolRun run = shell("NO_COLOR=1 script -q -e -c '" + hint + "' /dev/null");
  const std::string plain = ReplaceAll(run.out, "\r\n", "\n");
  EXPECT_NE(plain.find("\n   0  1  2  3  4  5 \n0  0' 1  .  .  .  1 \n"), std::string::npos) << plain;  // a ' for the person's digit
  EXPECT_NE(plain.find("\n5  . [1](0)(0) .  . \n"), std::string::npos) << plain;  // the cell to fill, its reasons
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  run = shell("TERM=xterm script -q -e -c 'unset NO_COLOR; " + hint + "' /dev/null");
  EXPECT_NE(run.out.find("\x1b[1;30;42m[1]\x1b[0m"), std::string::npos) << run.out;
  // Side 40 on a terminal of 100 columns: two characters a cell, no line longer.
  const std::string wide = RunMaker({"make", "--side", "40", "--grade", "medium", "--seed", "1", "--strings"}).out;
  const std::string forty = wide.substr(wide.find('\n') + 1, 1600);
  run = shell("NO_COLOR=1 COLUMNS=100 script -q -e -c 'stty cols 100; $M hint --puzzle " + forty + "' /dev/null");
  const std::string drawn = ReplaceAll(run.out, "\r\n", "\n");
  std::size_t longest = 0, rows = 0;
  for (std::size_t at = 0, end; (end = drawn.find('\n', at)) != std::string::npos; at = end + 1, ++rows)
    longest = std::max(longest, end - at);
  EXPECT_LE(longest, 100u) << drawn;
  EXPECT_GE(rows, 42u);
  // A rectangle of another rule set: its rows under its columns.
  run = shell("NO_COLOR=1 script -q -e -c '$M hint --puzzle repeat:8x4:..1...1.1..1........0.1....1...0' /dev/null");
  EXPECT_NE(ReplaceAll(run.out, "\r\n", "\n")
                .find("\n   0  1  2  3  4  5  6  7 \n0  .  .  1  .  .  .  1  . \n1  1  .  . (1) .  .  .  . \n"
                      "2  .  .  . [0] 0  .  1  . \n3  .  .  . (1) .  .  .  0 \n"),
            std::string::npos)
      << run.out;
}

}  // namespace
