// Deciding: the empty cell that took part in the most conflicts lately
// (activities that grow for each conflict and fade), with the digit it held
// last (phase saving). A binary heap keeps the cells by activity.
#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/tuning.h"
#include "zerone/base/seeded_random.h"

namespace zerone::engine::learn {

void Learner::bump(int var) {
  if ((activity_[var] += varIncrement_) > tuning::kVariableActivityLimit) {
    for (double& activity : activity_) activity *= tuning::kVariableActivityRescale;
    varIncrement_ *= tuning::kVariableActivityRescale;
  }
  if (heapHas(var)) siftUp(heapIndex_[var]);
}

void Learner::diversify(std::uint64_t seed) {
  SeededRandom random(seed);
  for (int var = 0; var < cells_; ++var) {
    const std::uint64_t z = random.next();
    phase_[var] = static_cast<std::int8_t>(z & 1);
    // Below one conflict's bump: the order holds only until conflicts speak.
    activity_[var] = static_cast<double>(z >> 11) * 0x1p-53 * varIncrement_;
    if (heapHas(var)) siftUp(heapIndex_[var]);
  }
}

void Learner::decay() { varIncrement_ /= tuning::kVariableDecay; }

Lit Learner::pickBranch() {
  while (!heap_.empty()) {
    const int var = heapPop();
    if (unassigned(var)) return litOf(var, phase_[var]);
  }
  return -1;
}

void Learner::heapInsert(int var) {
  heapIndex_[var] = static_cast<int>(heap_.size());
  heap_.push_back(var);
  siftUp(heapIndex_[var]);
}

int Learner::heapPop() {
  const int top = heap_.front();
  heap_.front() = heap_.back();
  heapIndex_[heap_.front()] = 0;
  heap_.pop_back();
  heapIndex_[top] = -1;
  if (!heap_.empty()) siftDown(0);
  return top;
}

void Learner::siftUp(int position) {
  const int var = heap_[position];
  while (position > 0) {
    const int parent = (position - 1) / 2;
    if (activity_[heap_[parent]] >= activity_[var]) break;
    heap_[position] = heap_[parent];
    heapIndex_[heap_[position]] = position;
    position = parent;
  }
  heap_[position] = var;
  heapIndex_[var] = position;
}

void Learner::siftDown(int position) {
  const int var = heap_[position], size = static_cast<int>(heap_.size());
  for (;;) {
    int child = 2 * position + 1;
    if (child >= size) break;
    if (child + 1 < size && activity_[heap_[child + 1]] > activity_[heap_[child]]) ++child;
    if (activity_[heap_[child]] <= activity_[var]) break;
    heap_[position] = heap_[child];
    heapIndex_[heap_[position]] = position;
    position = child;
  }
  heap_[position] = var;
  heapIndex_[var] = position;
}

}  // namespace zerone::engine::learn
