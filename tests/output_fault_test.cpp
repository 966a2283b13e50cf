// Output that cannot be written: the tool must not report success, nor lose a
// puzzle without a word; a reader that stops early ends it quietly.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run_tool.h"

namespace {

const std::string kNoSpace = "write /dev/stdout: no space left on device\n";

// Every mode that prints: whatever status it would give, a full device makes
// it 1, and the cause is logged once, after the mode's own log lines.
TEST(OutputFault, FullDeviceFailsEveryPrintingMode) {
  const struct {
    std::vector<std::string> args;
    int statusWhenWritten;
  } cases[] = {
      {{"--new", "8", "--out"}, 0},
      {{"--board", "1.0.........1.10", "--reduce", "--out"}, 0},
      {{"--board", "1.0...........10", "--out"}, 0},
      {{"--board", "1.0...........10", "--all", "--out"}, 3},
      {{"--board", "1.0...........10", "--simple", "--out"}, 2},
      {{"--board", "111.............", "--vl", "1"}, 1},
      {{"--board", "1.0...........10", "--to-pdf", "/dev/null", "--out"}, 0},
  };
  for (const auto& c : cases) {
    const ToolRun written = RunTool(c.args);
    const ToolRun full = RunTool(c.args, 120, "/dev/full");
    const std::string what = c.args[0] + " " + c.args[1] + " " + c.args[2];
    EXPECT_EQ(written.status, c.statusWhenWritten) << what;
    EXPECT_EQ(full.status, 1) << what;
    EXPECT_EQ(StripLogPrefixes(full.err), StripLogPrefixes(written.err) + kNoSpace) << what;
  }
}

TEST(OutputFault, LargeOutputOnAFullDevice) {
  // 4140 grids: many buffers' worth, every one of them refused.
  const ToolRun full = RunTool({"--board", std::string(36, '.'), "--all"}, 120, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(StripLogPrefixes(full.err), "4140 solution(s) found.\n" + kNoSpace);
}

struct Pipeline {
  std::string err;    // the tool's standard error
  int status = -1;    // the tool's exit status as the shell reports it
};

// Runs the tool with the all-solutions search of the empty 6x6 board
// (4140 grids, far more than a pipe holds) under bash, its standard output
// redirected as `redirect` says.
Pipeline runInShell(const std::string& setup, const std::string& redirect) {
  // A file of this test's own: CTest runs the tests of this file at once.
  const std::string errFile = testing::TempDir() + "zerone-pipe-err-" +
                              testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string script = setup + "; '" ZERONE_BINARY "' --board " + std::string(36, '.') + " --all 2>" + errFile +
                             " " + redirect + "; echo ${PIPESTATUS[0]}";
  Pipeline result;
  std::FILE* shell = popen(("bash -c '" + script + "'").c_str(), "r");
  if (!shell) return result;
  char buffer[64] = {};
  if (std::fgets(buffer, sizeof buffer, shell)) result.status = std::stoi(buffer);
  pclose(shell);
  std::FILE* err = std::fopen(errFile.c_str(), "r");
  if (err) {
    for (int c; (c = std::fgetc(err)) != EOF;) result.err.push_back(static_cast<char>(c));
    std::fclose(err);
  }
  std::remove(errFile.c_str());
  return result;
}

TEST(OutputFault, ClosedPipeEndsQuietlyBySignal) {
  constexpr int kKilledBySigpipe = 128 + 13;
  for (const std::string setup : {"true", "trap \"\" PIPE"}) {
    const Pipeline run = runInShell(setup, "| head -n 1 >/dev/null");
    EXPECT_EQ(run.status, kKilledBySigpipe) << setup;
    EXPECT_EQ(run.err.find("write /dev/stdout"), std::string::npos) << setup << "\n" << run.err;
  }
}

TEST(OutputFault, ClosedStandardOutput) {
  const Pipeline run = runInShell("true", ">&-");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(StripLogPrefixes(run.err), "4140 solution(s) found.\nwrite /dev/stdout: bad file descriptor\n");
}

}  // namespace
