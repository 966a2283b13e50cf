// Learners of one side racing on the same questions, one per thread: each
// searches from its own phases and order of cells, passing its short learned
// clauses to the others (ClausePool), and the first to answer wins and stops
// the others, so a question costs what the luckiest order costs.
// Answers are those of one learner: counts are exact, and any solution may
// be the one found. A question starts on the caller's learner alone; the
// others join it once it has lasted kJoinAfter, so quick questions (most of
// a thinning pass's) pay nothing for the race, which on two cores loses on
// questions of a second or less (README). The helpers' threads live as
// long as the portfolio. Internal to the library.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "zerone/base/std_compat.h"
#include "zerone/engine/learn/clause_pool.h"
#include "zerone/engine/learn/queries.h"
#include "zerone/engine/depth_first_walk.h"
#include "zerone/zerone.h"

namespace zerone::engine::learn {

class Portfolio {
 public:
  static constexpr std::chrono::milliseconds kJoinAfter{100};

  // `lanes` learners (1 to kMaxThreads) for boards of the side; the others
  // join a question once it has lasted `joinAfter`. Lane k searches as seed
  // `seed + k` has it (seed 0: the learner's own order), for measuring how
  // much an answer owes to luck.
  Portfolio(int side, int lanes, std::chrono::milliseconds joinAfter = kJoinAfter, std::uint64_t seed = 0);
  ~Portfolio();
  Portfolio(const Portfolio&) = delete;
  Portfolio& operator=(const Portfolio&) = delete;

  int side() const;
  int lanes() const { return static_cast<int>(lanes_.size()); }
  // Conflicts of every lane so far, for measurements; between questions.
  std::uint64_t conflicts() const;

  // The board's digits as facts of every learner, where the portfolio
  // serves that board alone: learned clauses then hold only what the
  // search decided, not the board's digits (hundreds of literals under
  // --all). Before the first question; false when the digits leave no
  // solution.
  bool fixBoard(const Zerone& board);

  // countUpTo (queries.h), answered by the first learner to finish. Under a
  // time-out, the lane that found the most solutions gives them, and the
  // control is stopped with the time-out. For one thread at a time.
  std::int64_t countUpTo(const Zerone& board, std::int64_t cap, SearchControl& control, PackedGrid* first = nullptr,
                         std::vector<PackedGrid>* found = nullptr);

 private:
  struct Lane {
    std::unique_ptr<Learner> learner;
    std::int64_t count = 0;
    PackedGrid first;
    std::vector<PackedGrid> found;
  };
  // A question on offer to the helpers.
  struct Question {
    const Zerone* board;
    std::int64_t cap;
    bool wantsFound;
    SearchControl* race;
  };

  void answer(int lane, const Question& question);
  void help(int lane);

  std::vector<Lane> lanes_;
  const std::chrono::milliseconds joinAfter_;
  ClausePool pool_;
  std::mutex mutex_;
  std::condition_variable posted_;    // a question is on offer, or the portfolio ends
  std::condition_variable finished_;  // a helper is done with the question
  Question question_{};
  std::uint64_t serial_ = 0;          // of the last question posted
  bool open_ = false;                 // the question on offer is not answered yet
  int helping_ = 0;                   // helpers working on it
  int winner_ = -1;                   // the lane that answered it, -1 while none has
  bool ending_ = false;
  std::vector<compat::jthread> helpers_;
};

}  // namespace zerone::engine::learn
