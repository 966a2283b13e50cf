// End to end: zerone-maker count, whole and in shards by GNU parallel, its
// JSON and its error lines.
#include <gtest/gtest.h>

#include <string>

#include "run_tool.h"
#include "text_match.h"

namespace {

TEST(MakerCount, EmptyAndGivenBoards) {
  ToolRun run = RunMaker({"count", "--side", "8"});
  EXPECT_EQ(run.out, "4111116\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  // The 72 grids of side 4 fall evenly on its six valid first rows.
  run = RunMaker({"count", "1001............", "--json", "--threads", "2"});
  EXPECT_TRUE(FullMatch(
      run.out, R"(\{"side":4,"board":"1001\.{12}","count":"12","seconds":[0-9]+\.[0-9]{3},"memory":[1-9][0-9]*\}\n)"))
      << run.out;
  EXPECT_EQ(run.status, 0);
  // The one-line form of a classic square counts as its string form does.
  for (const char* board : {".0.....0......01......1..0.1....00..", "classic:6x6:.0.....0......01......1..0.1....00.."}) {
    run = RunMaker({"count", board});
    EXPECT_EQ(run.out, "22\n") << board << ": " << run.err;
    EXPECT_EQ(run.status, 0) << board;
  }
  run = RunMaker({"count", "--side", "5"});
  EXPECT_EQ(run.out, "0\n");
  EXPECT_EQ(run.status, 0);
}

TEST(MakerCount, ShardsByGnuParallelAddUpToTheWhole) {
  const ToolRun sum = RunProgram(
      "/bin/bash",
      {"-c", "parallel --will-cite -j4 '" ZERONE_MAKER_BINARY
             " count --side 8 --threads 1 --shard {}/5' ::: 0 1 2 3 4 | awk '{ s += $1 } END { print s }'"},
      "/dev/null", 120, "");
  EXPECT_EQ(sum.out, "4111116\n");
  EXPECT_EQ(sum.status, 0) << sum.err;
}

// --memory bounds the count: too little is refused before any work, and
// the memory a count used, as --json says it, stays within what it was given.
TEST(MakerCount, MemoryAsked) {
  ToolRun run = RunMaker({"count", "--side", "10", "--memory", "100M"});
  EXPECT_EQ(run.err, "zerone-maker count: the count of the board would take more than 100 MiB; count it in more shards\n");
  EXPECT_EQ(run.status, 1);
  run = RunMaker({"count", "--side", "10", "--memory", "1G", "--json", "--threads", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::optional<std::string> used = FirstGroup(run.out, R"("count":"48183195384",.*"memory":([0-9]+)\})");
  ASSERT_TRUE(used) << run.out;
  EXPECT_LE(std::stoll(*used), 1ll << 30);
}

TEST(MakerCount, BadArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
    int status;
  } const cases[] = {
      {{}, "give either --side S or one BOARD\nSee 'zerone-maker count --help'.\n", 2},
      {{"--side", "4", "1001"}, "give either --side S or one BOARD\nSee 'zerone-maker count --help'.\n", 2},
      {{"--side", "4", "--shard", "2/2"},
       "--shard takes K/N with K below N, not \"2/2\"\nSee 'zerone-maker count --help'.\n", 2},
      {{"--side", "4", "--threads", "0"}, "--threads takes 1 or more\nSee 'zerone-maker count --help'.\n", 2},
      {{"--side", "4", "--memory", "512"},
       "--memory takes a size such as 512M or 4G, not \"512\"\nSee 'zerone-maker count --help'.\n", 2},
      {{"--side", "4", "--memory", "1.5X"},
       "--memory takes a size such as 512M or 4G, not \"1.5X\"\nSee 'zerone-maker count --help'.\n", 2},
      {{"--side", "16"}, "--side 16 is too large (at most 14)\nSee 'zerone-maker count --help'.\n", 2},
      {{"--side", "4", "--shard", "0/2000000000"},
       "--shard 0/2000000000: 2000000000 shares is too large (at most 1073741824)\nSee 'zerone-maker count --help'.\n", 2},
      {{"10x"}, "\"10x\": bad string length\n", 1},
      {{std::string(256, '.')}, "side 16 is above 14, the largest this counter takes\n", 1},
  };
  // An empty side 12 is refused up front, its halves bounded before any is filed.
  const ToolRun large = RunMaker({"count", "--side", "12"});
  EXPECT_TRUE(FullMatch(large.err, "zerone-maker count: the count of the board would take "
                                   "more than [0-9]+ MiB; count it in more shards\n"))
      << large.err;
  EXPECT_EQ(large.out, "");
  EXPECT_EQ(large.status, 1);
  for (const Case& c : cases) {
    std::vector<std::string> args = {"count"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun run = RunMaker(args);
    EXPECT_EQ(run.err, "zerone-maker count: " + c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, c.status);
  }
}

}  // namespace
