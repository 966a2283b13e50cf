// Generation and reduction modes: --new builds a puzzle with parallel builder
// workers and takes the first one delivered; --reduce thins the given board.
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "tool/modes.h"
#include "zerone/build.h"
#include "zerone/log.h"

namespace tool {

using zerone::Logf;
using zerone::Zerone;

namespace {

// More builders than this only crowd the machine: larger counts, and counts
// that do not fit a signed 32-bit integer, are clamped to it.
constexpr std::uint32_t kMaxWorkers = 64;

// Where builders deliver: the first value offered is taken; later offers are
// refused and their builders simply end, as nobody will ever receive them.
class Results {
 public:
  // Hands over a board, or none; waits until the receiver has it. False when
  // another builder came first.
  bool offer(std::optional<Zerone> board) {
    std::unique_lock lock(mutex_);
    if (offered_) return false;
    offered_ = true;
    value_ = std::move(board);
    changed_.notify_all();
    changed_.wait(lock, [&] { return received_; });
    return true;
  }

  std::optional<Zerone> receive() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return offered_; });
    received_ = true;
    changed_.notify_all();
    return value_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool offered_ = false, received_ = false;
  std::optional<Zerone> value_;
};

void logTimeouts(const Options& options) {
  Logf("buildBoardTimeout:   %s", zerone::FormatDuration(options.buildTimeout).c_str());
  Logf("reduceBoardTimeout:  %s", zerone::FormatDuration(options.reduceTimeout).c_str());
}

std::optional<Zerone> newZeroneGameBoard(int size, bool simple, int jobs, zerone::Duration buildBoardTimeout,
                                         zerone::Duration reduceBoardTimeout, int minRatio, int maxRatio) {
  if (jobs == 0) return std::nullopt;
  // Shared with the builders, which outlive this call.
  auto results = std::make_shared<Results>();
  for (int i = 0; i < jobs; ++i) {
    std::thread([=] {
      auto [board, err] = zerone::NewRandomZerone(size, simple, std::to_string(i), buildBoardTimeout,
                                                  reduceBoardTimeout, minRatio, maxRatio);
      if (!results->offer(err ? std::nullopt : board)) return;
      if (verbosity > 0 && jobs > 1) Logf("Worker #%d done.", i);
    }).detach();
  }
  return results->receive();
}

}  // namespace

std::optional<Zerone> BuildNewBoard(const Options& options) {
  if (verbosity > 1) {
    logTimeouts(options);
    Logf("Free cell min ratio: %u", options.minRatio);
    Logf("Free cell max ratio: %u", options.maxRatio);
  }
  const int jobs = static_cast<int>(std::min(options.workers, kMaxWorkers));
  return newZeroneGameBoard(static_cast<int>(options.newSize), options.simple, jobs, options.buildTimeout,
                            options.reduceTimeout, static_cast<int>(options.minRatio),
                            static_cast<int>(options.maxRatio));
}

ExitStatus EndGenerationRun(const Zerone& board, const Options& options) {
  if (options.out) board.DumpString();
  return kSuccess;
}

ExitStatus RunReduceMode(Zerone board, const Options& options) {
  if (verbosity > 1) logTimeouts(options);
  auto [reduced, err] = board.ReduceBoard(options.simple, "0", options.buildTimeout, options.reduceTimeout);
  if (err) {
    zerone::Log(err->Error());
    return kFailed;
  }
  reduced->DumpBoard();
  std::fputs("\n", stdout);
  if (options.out) reduced->DumpString();
  return kSuccess;
}

}  // namespace tool
