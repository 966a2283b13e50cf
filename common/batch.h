// Graded puzzles made on several threads and handed over in index order.
// Each puzzle depends on the batch's seed and its own index alone, so the
// output is the same whatever the number of threads, and a shard of a batch
// (the indices K modulo N) is exactly its share of the whole.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "zerone/error.h"
#include "zerone/grade.h"

namespace common {

struct BatchSpec {
  int width, height;          // of the puzzles
  zerone::RuleSetName rules;
  int level;
  std::uint64_t seed;
  std::uint64_t count;        // puzzles in the whole batch
  std::uint64_t shard = 0;    // this run makes the indices equal to shard modulo shards
  std::uint64_t shards = 1;
  unsigned threads = 1;

  // How many puzzles this run makes: the indices below count equal to
  // shard modulo shards. The k-th has index shard + k * shards.
  std::uint64_t puzzlesOfThisRun() const { return count > shard ? (count - shard + shards - 1) / shards : 0; }
};

// Makes the batch's puzzles and hands each, with its index, to `emit`, in
// increasing index order, on the calling thread. A few puzzles per thread
// are made ahead, no more, so memory stays flat however long the batch.
// Stops at the first puzzle that cannot be made, with its error, and as
// soon as `emit` returns false, without error; the puzzles being made are
// then abandoned, so the threads end within moments.
zerone::Error MakeBatch(const BatchSpec& batch,
                        const std::function<bool(std::uint64_t index, const zerone::GradedPuzzle&)>& emit);

}  // namespace common
