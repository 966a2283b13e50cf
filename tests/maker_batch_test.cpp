// End to end: batches made on several threads and shards spread by GNU
// parallel give the same puzzles as one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "run_tool.h"

namespace {

// The fixed seed makes runs comparable, and 23 puzzles do not divide evenly among 2 or 5 threads
// or 4 shards, so uneven shares are covered. No argument holds a space or quote, which lets the
// shard test join them into a shell command.
const std::vector<std::string> kBatch = {"make", "--side", "8", "--grade", "hard", "--count", "23", "--seed", "77",
                                         "--json"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(MakerBatch, TheSameWhateverTheThreads) {
  const ToolRun one = RunMaker(with(kBatch, {"--threads", "1"}));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.err, "");  // no progress line off a terminal
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 23);
  EXPECT_EQ(one.out.find("{\"index\":0,"), 0u);
  // Whole outputs are compared, so the order of the lines must match as well as the puzzles.
  for (const char* threads : {"2", "5"}) EXPECT_EQ(RunMaker(with(kBatch, {"--threads", threads})).out, one.out);
}

// Puzzles of the other rule sets, on threads as the classic ones.
TEST(MakerBatch, RuleSetsTheSameWhateverTheThreads) {
  for (const std::vector<std::string>& batch :
       {std::vector<std::string>{"make", "--rules", "tango", "--side", "6", "--grade", "medium", "--count", "16", "--seed",
                                 "5", "--json"},
        std::vector<std::string>{"make", "--rules", "repeat", "--width", "10", "--height", "8", "--grade", "hard",
                                 "--count", "8", "--seed", "5", "--json"}}) {
    const ToolRun one = RunMaker(with(batch, {"--threads", "1"}));
    ASSERT_EQ(one.status, 0) << one.err;
    // The count is read from the fourth place from the end, so each batch has to end with the
    // count, --seed, its value and --json.
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), std::stoi(batch[batch.size() - 4]));
    EXPECT_EQ(RunMaker(with(batch, {"--threads", "4"})).out, one.out);
  }
}

TEST(MakerBatch, FourShardsByGnuParallelMergeIntoTheWholeBatch) {
  const ToolRun whole = RunMaker(kBatch);
  ASSERT_EQ(whole.status, 0);
  // GNU parallel puts 0, 1, 2 and 3 in place of {}, giving shards 0/4 to 3/4. In
  // {"index":12,"side":8 the second field split at colons starts with 12, which is what the
  // numeric sort reads.
  std::string command = "parallel --will-cite -j4 '" ZERONE_MAKER_BINARY;
  for (const std::string& arg : kBatch) command += " " + arg;
  // Sorted by the index that leads each line.
  command += " --shard {}/4' ::: 0 1 2 3 | sort -t: -k2 -n";
  const ToolRun merged = RunProgram("/bin/bash", {"-c", command}, "/dev/null", 120, "");
  // This is the status of sort, the last command in the pipe; a shard that fails shows up in the
  // comparison of outputs.
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, whole.out);
}

TEST(MakerBatch, BadShards) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--shard", "4/4"}, "--shard takes K/N with K below N, not \"4/4\""},
      {{"--shard", "1/"}, "--shard takes K/N with K below N, not \"1/\""},
      {{"--shard", "x"}, "--shard takes K/N with K below N, not \"x\""},
      {{"--threads", "0"}, "--threads takes 1 or more"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunMaker(with(kBatch, c.args));
    EXPECT_EQ(run.err, "zerone-maker make: " + c.err + "\nSee 'zerone-maker make --help'.\n");
    EXPECT_EQ(run.status, 2);
  }
  // Built without kBatch, which already has a seed: shards can only be shares of one batch if they
  // all start from the same seed.
  const ToolRun unseeded = RunMaker({"make", "--side", "8", "--grade", "1", "--shard", "0/2"});
  EXPECT_EQ(unseeded.err, "zerone-maker make: --shard needs --seed\nSee 'zerone-maker make --help'.\n");
}

}  // namespace
