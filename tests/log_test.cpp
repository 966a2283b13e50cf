// The logger's lines: each prefixed with the date and time, and whole
// whatever the threads writing at once.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

#include "run_tool.h"
#include "zerone/log.h"

namespace {

using namespace zerone;

// A message without a final newline gets one, so "first" comes back as "first\n", while the
// message ending in "\n\n" keeps its two newlines and gains no third.
TEST(Log, PrefixesEachLineWithDateAndTime) {
  testing::internal::CaptureStderr();
  Log("first");
  Logf("{%d} second %s", 3, "x");
  Logf("ends in an empty line\n\n");
  const std::string err = testing::internal::GetCapturedStderr();
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    // The double newline leaves an empty line behind, which need not carry a prefix.
    if (!line.empty()) {
      EXPECT_TRUE(HasLogPrefix(line)) << line;
    }
  }
  EXPECT_EQ(StripLogPrefixes(err), "first\n{3} second x\nends in an empty line\n\n");
}

TEST(Log, KeepsLinesWholeAcrossThreads) {
  testing::internal::CaptureStderr();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int k = 0; k < 200; ++k) zerone::Logf("thread %d line %d of a message long enough to be torn", t, k);
    });
  // All threads must be joined before the capture is read, or late lines would be missing from the
  // count.
  for (auto& thread : threads) thread.join();
  std::istringstream lines(testing::internal::GetCapturedStderr());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(HasLogPrefix(line)) << line;
    EXPECT_TRUE(line.ends_with(" of a message long enough to be torn")) << line;
    ++count;
  }
  // Two messages run together on one line would lower this count of 1600.
  EXPECT_EQ(count, 8 * 200);
}

}  // namespace
