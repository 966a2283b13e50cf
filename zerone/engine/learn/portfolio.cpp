/*
 * Runs one counting question on several learners at once and returns a single lane's result. The
 * caller's thread works lane 0, while each helper thread sleeps until a question is posted, waits
 * out the join delay, then searches its own lane. The question, its serial number and the count of
 * busy helpers are shared under one mutex; a lane's results are written without it and read once
 * no helper is busy.
 */
#include "zerone/engine/learn/portfolio.h"

#include <algorithm>

#include "zerone/engine/learn/learner.h"

namespace zerone::engine::learn {

Portfolio::Portfolio(int side, int lanes, std::chrono::milliseconds joinAfter, std::uint64_t seed)
    : lanes_(static_cast<std::size_t>(std::clamp(lanes, 1, kMaxThreads))), joinAfter_(joinAfter), pool_(this->lanes()) {
  for (int k = 0; k < this->lanes(); ++k) {
    lanes_[k].learner = std::make_unique<Learner>(side);
    // Seed 0 leaves lane 0 undiversified and gives lane 1 seed 1; seed 5 gives lanes 0, 1 and 2
    // the seeds 5, 6 and 7.
    if (seed + k > 0) lanes_[k].learner->diversify(seed + static_cast<std::uint64_t>(k));
    if (this->lanes() > 1) lanes_[k].learner->shareThrough(&pool_, k);
  }
  // Started last, since help() uses the lanes and pool built above. Lane 0 gets no thread.
  for (int k = 1; k < this->lanes(); ++k) helpers_.emplace_back([this, k] { help(k); });
}

Portfolio::~Portfolio() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  posted_.notify_all();
  helpers_.clear();  // joins
}

int Portfolio::side() const { return lanes_.front().learner->size(); }

std::uint64_t Portfolio::conflicts() const {
  std::uint64_t all = 0;
  for (const Lane& lane : lanes_) all += lane.learner->conflicts();
  return all;
}

bool Portfolio::fixBoard(const Zerone& board) {
  const Cell* cells = board.Board.data();
  for (Lane& lane : lanes_)
    for (int cell = 0, n = board.Size * board.Size; cell < n; ++cell)
      if (cells[cell].Defined && !lane.learner->addFact(litOf(cell, cells[cell].Value ? 1 : 0))) return false;
  return true;
}

void Portfolio::answer(int lane, const Question& question) {
  Lane& mine = lanes_[lane];
  mine.found.clear();
  mine.count = learn::countUpTo(*mine.learner, *question.board, question.cap, *question.race, &mine.first,
                                question.wantsFound ? &mine.found : nullptr);
  // Finishing first makes this lane the answer; a lane stopped by another's
  // answer, or by the time-out, gives only what it found.
  if (question.race->stop(StopReason::Enough)) {
    // A winning helper records itself before it lowers helping_, so the caller's wait for zero
    // also covers winner_.
    std::lock_guard lock(mutex_);
    open_ = false;
    winner_ = lane;
  }
}

void Portfolio::help(int lane) {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    posted_.wait(lock, [&] { return ending_ || serial_ != seen; });
    if (ending_) return;
    // Marked seen before the delay, so a helper that gives up on this question does not wake for
    // it again.
    seen = serial_;
    // Join only a question that has lasted.
    if (posted_.wait_for(lock, joinAfter_, [&] { return ending_ || !open_ || serial_ != seen; })) continue;
    // Copied and counted under the lock that checked open_: the caller, closing the question,
    // either finds this helper in helping_ or has kept it out.
    const Question question = question_;
    ++helping_;
    lock.unlock();
    answer(lane, question);
    lock.lock();
    --helping_;
    finished_.notify_all();
  }
}

std::int64_t Portfolio::countUpTo(const Zerone& board, std::int64_t cap, SearchControl& control, PackedGrid* first,
                                  std::vector<PackedGrid>* found) {
  if (lanes() == 1) return learn::countUpTo(*lanes_[0].learner, board, cap, control, first, found);
  // A separate control with the same deadline, so that a win stops the lanes but not the caller's
  // control.
  SearchControl race(control.deadline());
  const Question question{&board, cap, found != nullptr, &race};
  pool_.clear();  // no lane is searching
  {
    std::lock_guard lock(mutex_);
    question_ = question;
    ++serial_;
    open_ = true;
    winner_ = -1;
  }
  posted_.notify_all();
  answer(0, question);
  int winner;
  {
    std::unique_lock lock(mutex_);
    // answer() closes the question only for a winner; a stopped race is closed here.
    open_ = false;
    posted_.notify_all();  // helpers still waiting to join need not
    // Helpers hold pointers to race and board, so this frame must outlive their work.
    finished_.wait(lock, [&] { return helping_ == 0; });
    winner = winner_;
  }
  if (winner < 0) {
    // Stopped: the time-out (or the caller's stop) came first. Each lane's
    // solutions are real; the most found stand.
    winner = 0;
    for (int k = 1; k < lanes(); ++k)
      if (lanes_[k].count > lanes_[winner].count) winner = k;
    control.stop(StopReason::Timeout);
  }
  Lane& best = lanes_[winner];
  if (first && best.count > 0) *first = best.first;
  if (found) *found = std::move(best.found);
  return best.count;
}

}  // namespace zerone::engine::learn
