// The counter's key table against std::map, through many growths and keys
// that share their low or high bits (as columns' counts of 1s do).
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "zerone/gridcount/key_numbers.h"

namespace {

TEST(KeyNumbers, KeepsTheFirstNumberOfEachKeyAndFindsNoOthers) {
  std::mt19937_64 rng(5);
  zerone::KeyNumbers table;
  std::map<std::uint64_t, std::uint32_t> plain;
  for (std::uint32_t i = 0; i < 20000; ++i) {
    const std::uint64_t key = i % 3 == 0 ? rng() : i % 3 == 1 ? rng() % 512 : (rng() % 512) << 54;
    const auto [number, added] = table.insert(key, i);
    const auto [kept, new_] = plain.try_emplace(key, i);
    EXPECT_EQ(number, kept->second);
    EXPECT_EQ(added, new_);
  }
  EXPECT_EQ(table.size(), plain.size());
  for (const auto& [key, number] : plain) EXPECT_EQ(table.find(key), number);
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t key = rng();
    EXPECT_TRUE(plain.contains(key) || table.find(key) == std::nullopt);
  }
  EXPECT_EQ(zerone::KeyNumbers().find(0), std::nullopt);
}

}  // namespace
