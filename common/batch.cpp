/*
 * Worker threads claim positions under one mutex, make the puzzles with the mutex released, and
 * leave each result in a map keyed by position. The calling thread takes the results out in order
 * of position and passes them on. One condition variable wakes both sides: the caller when a
 * result arrives, the workers when the window moves or the run ends.
 */
#include "common/batch.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace common {
namespace {

// Puzzles a thread may make ahead of the one to be handed over next.
constexpr std::uint64_t kAheadPerThread = 4;

template <class Puzzle>
struct Made {
  std::optional<Puzzle> puzzle;
  zerone::Error err;
};

// `make(seed, abandon)` makes one puzzle.
template <class Puzzle, class Maker>
zerone::Error makeBatch(const BatchSpec& batch, const Maker& make,
                        const std::function<bool(std::uint64_t, const Puzzle&)>& emit) {
  const std::uint64_t total = batch.puzzlesOfThisRun();
  // With 8 threads asked for and 3 puzzles, 3 start; with none to make, one starts and returns at
  // once.
  const unsigned threads = static_cast<unsigned>(std::max<std::uint64_t>(1, std::min<std::uint64_t>(batch.threads, total)));
  const std::uint64_t ahead = kAheadPerThread * threads;

  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::uint64_t, Made<Puzzle>> ready;  // made, not yet handed over, by position
  std::uint64_t next = 0;               // the next position to make
  std::uint64_t handed = 0;             // positions handed over so far
  bool stop = false;
  std::atomic<bool> abandon{false};  // the same, for the puzzles being made

  const auto work = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      // With 2 threads the window is 8: positions 0 to 7 can be claimed at the start, and 8 only
      // once position 0 has been handed over.
      changed.wait(lock, [&] { return stop || next >= total || next < handed + ahead; });
      if (stop || next >= total) return;
      const std::uint64_t position = next++;
      lock.unlock();
      const std::uint64_t index = batch.shard + position * batch.shards;
      auto [puzzle, err] =
          make(zerone::PuzzleSeed(batch.seed, index), [&] { return abandon.load(std::memory_order_relaxed); });
      lock.lock();
      ready[position] = {std::move(puzzle), err};
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);

  zerone::Error failure;
  {
    std::unique_lock lock(mutex);
    while (handed < total) {
      changed.wait(lock, [&] { return ready.count(handed) > 0; });
      Made<Puzzle> made = std::move(ready[handed]);
      ready.erase(handed);
      // An error waits its turn like a puzzle, so the puzzles before it are still emitted
      // whichever thread finishes first.
      if (made.err) {
        failure = made.err;
        break;
      }
      lock.unlock();
      const bool goOn = emit(batch.shard + handed * batch.shards, *made.puzzle);
      lock.lock();
      if (!goOn) break;
      ++handed;
      changed.notify_all();
    }
    // Set under the mutex, so that no worker can miss it between its test and its wait. The block
    // must close before the joins, because workers need the mutex to finish.
    stop = true;
    abandon = true;
    changed.notify_all();
  }
  for (std::thread& worker : workers) worker.join();
  return failure;
}

}  // namespace

zerone::Error MakeBatch(const BatchSpec& batch,
                        const std::function<bool(std::uint64_t, const zerone::GradedPuzzle&)>& emit) {
  const auto make = [&](std::uint64_t seed, const std::function<bool()>& abandon) {
    return zerone::MakePuzzle(batch.width, batch.height, batch.rules, batch.level, seed, abandon);
  };
  return makeBatch<zerone::GradedPuzzle>(batch, make, emit);
}

}  // namespace common
