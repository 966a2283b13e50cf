// Every number and duration option at the ends of its range, and just past
// them: the parser's message, or a run that ends soundly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_tool.h"

namespace {

const std::string k2To32Less1 = "4294967295", k2To64Less1 = "18446744073709551615", k2To64 = "18446744073709551616";
const std::string kLongest = "2562047h47m16.854775807s", kMostNegative = "-2562047h47m16.854775808s";
const std::string kPastLongest = "2562047h47m16.854775808s", kPastMostNegative = "-2562047h47m16.854775809s";
const std::string kBoard = "1.0...........10";  // ten solutions
const std::string kNoBoard = "Could not create zerone board.\n";

std::string refused(const std::string& flag, const std::string& value, const std::string& cause) {
  return "invalid value \"" + value + "\" for flag " + flag + ": " + cause + "\nSee 'zerone --help'.\n";
}

std::string outOfRange(const std::string& flag) { return refused(flag, k2To64, "value out of range"); }

std::string badDuration(const std::string& flag, const std::string& value) {
  return refused(flag, value, "time: invalid duration \"" + value + "\"");
}

// With --vl 2 the two build settings come first, written back exactly.
std::string settings(const std::string& build, const std::string& reduce) {
  return "buildBoardTimeout:   " + build + "\nreduceBoardTimeout:  " + reduce + "\n";
}

TEST(Limits, NumbersAndDurationsAtTheirExtremes) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string errStart;  // the start of standard error, log prefixes removed
  } cases[] = {
      // Verbosity keeps the low 32 bits: all ones is -1, as quiet as 0.
      {{"--board", kBoard, "--vl", "0"}, 0, ""},
      {{"--board", kBoard, "--vl", k2To32Less1}, 0, ""},
      {{"--board", kBoard, "--vl", k2To64Less1}, 0, ""},
      {{"--board", kBoard, "--vl", k2To64}, 125, outOfRange("--vl")},
      // Parallel levels: none, or as many as there are; the count is the same.
      {{"--board", kBoard, "--all", "--x-sl", "0"}, 3, "10 solution(s) found.\n"},
      {{"--board", kBoard, "--all", "--x-sl", k2To32Less1}, 3, "10 solution(s) found.\n"},
      {{"--board", kBoard, "--all", "--x-sl", k2To64Less1, "--vl", "2"}, 3, ""},
      {{"--board", kBoard, "--all", "--x-sl", "2147483647", "--vl", "2"}, 3, ""},
      {{"--board", kBoard, "--x-sl", k2To64}, 125, outOfRange("--x-sl")},
      // Sides: 0 is no new board; all ones is -1, refused by the builder;
      // 2^32 + 8 keeps its low 32 bits, 8.
      {{"--new", "0"}, 255, kNoBoard},
      {{"--new", k2To32Less1}, 255, kNoBoard},
      {{"--new", k2To64Less1}, 255, kNoBoard},
      {{"--new", "4294967304"}, 0, ""},
      {{"--new", k2To64}, 125, outOfRange("--new")},
      // Workers: none builds nothing; more than the machine can use are clamped.
      {{"--new", "6", "--workers", "0"}, 255, kNoBoard},
      {{"--new", "6", "--workers", k2To32Less1}, 0, ""},
      {{"--new", "6", "--workers", k2To64Less1}, 0, ""},
      {{"--new", "6", "--workers", k2To64}, 125, outOfRange("--workers")},
      // Ratios: out-of-order ones are refused by the builder, the others adjusted.
      {{"--new", "6", "--x-new-min-ratio", "0"}, 0, ""},
      {{"--new", "6", "--x-new-min-ratio", k2To32Less1}, 0, ""},
      {{"--new", "6", "--x-new-min-ratio", k2To64Less1}, 0, ""},
      {{"--new", "6", "--x-new-min-ratio", k2To64}, 125, outOfRange("--x-new-min-ratio")},
      {{"--new", "6", "--x-new-max-ratio", "0"}, 255, kNoBoard},
      {{"--new", "6", "--x-new-max-ratio", k2To32Less1}, 255, kNoBoard},
      {{"--new", "6", "--x-new-max-ratio", k2To64Less1}, 255, kNoBoard},
      {{"--new", "6", "--x-new-max-ratio", k2To64}, 125, outOfRange("--x-new-max-ratio")},
      // Durations: zero and negative limits are none, the longest is as good.
      {{"--board", kBoard, "--all", "--x-timeout", "0"}, 3, "10 solution(s) found.\n"},
      {{"--board", kBoard, "--all", "--x-timeout", kMostNegative}, 3, "10 solution(s) found.\n"},
      {{"--board", kBoard, "--all", "--x-timeout", kLongest}, 3, "10 solution(s) found.\n"},
      {{"--board", kBoard, "--x-timeout", kLongest}, 0, ""},
      {{"--board", kBoard, "--x-timeout", kPastLongest}, 125, badDuration("--x-timeout", kPastLongest)},
      {{"--board", kBoard, "--x-timeout", kPastMostNegative}, 125, badDuration("--x-timeout", kPastMostNegative)},
      {{"--new", "12", "--vl", "2", "--x-build-timeout", kLongest, "--x-reduce-timeout", kLongest}, 0,
       settings(kLongest, kLongest)},
      {{"--new", "12", "--vl", "2", "--x-build-timeout", kMostNegative, "--x-reduce-timeout", kMostNegative}, 0,
       settings(kMostNegative, kMostNegative)},
      {{"--new", "12", "--vl", "2", "--x-build-timeout", "0", "--x-reduce-timeout", "1ns"}, 0, settings("0s", "1ns")},
      {{"--board", kBoard, "--reduce", "--vl", "2", "--x-build-timeout", kLongest, "--x-reduce-timeout", kLongest}, 0,
       settings(kLongest, kLongest)},
      {{"--board", kBoard, "--reduce", "--vl", "2", "--x-build-timeout", kMostNegative, "--x-reduce-timeout",
        kMostNegative},
       0, settings(kMostNegative, kMostNegative)},
      {{"--new", "6", "--x-build-timeout", kPastLongest}, 125, badDuration("--x-build-timeout", kPastLongest)},
      {{"--new", "6", "--x-reduce-timeout", kPastMostNegative}, 125,
       badDuration("--x-reduce-timeout", kPastMostNegative)},
      {{"--new", "6", "--x-reduce-timeout", "99999999999999999999h"}, 125,
       badDuration("--x-reduce-timeout", "99999999999999999999h")},
  };
  for (const auto& c : cases) {
    std::string what;
    for (const std::string& arg : c.args) what += arg + " ";
    const ToolRun run = RunTool(c.args, 60);
    EXPECT_EQ(run.status, c.status) << what;
    const std::string err = StripLogPrefixes(run.err);
    if (c.status == 125 || c.status == 255) EXPECT_EQ(err, c.errStart) << what;
    else EXPECT_TRUE(err.starts_with(c.errStart)) << what << "\n" << err;
    if (c.status == 0) {
      EXPECT_TRUE(run.out.starts_with("\n")) << what;  // a board was printed
    }
  }
}

}  // namespace
