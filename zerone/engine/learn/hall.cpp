// Distinct lines as a set: the lines of one direction must all differ, so
// a group of incomplete lines whose completions (by the line rules, and
// not copying a complete line) number fewer than the lines in it has no
// solution (Hall's condition). Lines with few completions are matched to
// distinct completions, augmenting path by augmenting path (Kuhn's way);
// a line left without one names the group: the lines its alternating
// paths reach, and the completions they share. The reason rests on the
// digits that keep those lines within those completions, and on the
// complete lines whose copies they rule out.
#include <algorithm>
#include <bit>
#include <utility>

#include "zerone/engine/learn/learner.h"
#include "zerone/engine/learn/tuning.h"
#include "zerone/rules/line_options.h"

namespace zerone::engine::learn {
namespace {

bool fits(std::uint64_t completion, const LineBits& line) {
  return (completion & line.zeros) == 0 && (completion & line.ones) == line.ones;
}

}  // namespace

// Worked out again only when the line changed: from the completions known
// for fewer digits, where there were few; not at all when it lost digits
// and had many.
const std::vector<std::uint64_t>* Learner::domainOf(Direction direction, int index) {
  LineDomain& domain = domains_[static_cast<std::size_t>(IndexOf(direction) * n_ + index)];
  const LineBits& line = lines_.line(direction, index);
  if (domain.known && domain.zeros == line.zeros && domain.ones == line.ones) return domain.few ? &domain.values : nullptr;
  const bool more = domain.known && (domain.zeros & ~line.zeros) == 0 && (domain.ones & ~line.ones) == 0;
  const bool fewer = domain.known && (line.zeros & ~domain.zeros) == 0 && (line.ones & ~domain.ones) == 0;
  domain.known = true;
  domain.zeros = line.zeros;
  domain.ones = line.ones;
  if (more && domain.few) {
    std::erase_if(domain.values, [&](std::uint64_t completion) { return !fits(completion, line); });
  } else if (!(fewer && !domain.few)) {
    // Only lines whose balance needs the most 1s their empty cells can
    // hold, or the fewest, are walked: others have many completions as a
    // rule, and a sparse board changes thousands of lines a second. A
    // digit more takes at most one from the slack as a rule (not always:
    // the estimate only spares the pass over the line, and decides nothing
    // that matters to an answer).
    const int empty = n_ - std::popcount(line.zeros | line.ones);
    const int filled = more ? domain.empty - empty : 0;
    domain.slack = more && domain.slack - filled > 0 ? domain.slack - filled : balanceSlack(line.zeros, line.ones, n_);
    domain.empty = empty;
    domain.values.resize(tuning::kFewCompletions);
    const int count = domain.slack <= 0
                          ? lineCompletions(line.zeros, line.ones, n_, tuning::kFewCompletions, domain.values.data())
                          : tuning::kFewCompletions + 1;
    domain.few = count <= tuning::kFewCompletions;
    domain.values.resize(domain.few ? static_cast<std::size_t>(count) : 0);
  }
  return domain.few ? &domain.values : nullptr;
}

// The line's digits that keep every completion among `allowed` (sorted):
// the others dropped one by one, latest first; the facts of level 0 stay,
// as learned clauses leave them out anyway.
std::uint64_t Learner::keptCells(Direction direction, int index, const std::vector<std::uint64_t>& allowed) {
  const LineBits& line = lines_.line(direction, index);
  std::uint64_t kept = line.defined();
  std::vector<std::pair<int, int>> droppable;  // trail position, place in the line
  for (std::uint64_t rest = kept; rest; rest &= rest - 1) {
    const int k = std::countr_zero(rest), cell = cellAt(direction, index, k);
    if (level_[cell] > 0) droppable.emplace_back(trailPosition_[cell], k);
  }
  std::sort(droppable.rbegin(), droppable.rend());
  for (const auto& [position, k] : droppable) {
    const std::uint64_t trial = kept & ~(std::uint64_t{1} << k);
    const bool within = forEachCompletion(line.zeros & trial, line.ones & trial, n_, [&](std::uint64_t completion) {
      return std::binary_search(allowed.begin(), allowed.end(), completion);
    });
    if (within) kept = trial;
  }
  return kept;
}

bool Learner::distinctAsSet(Direction direction) {
  // Lines that changed but have many completions before and after, and
  // stay incomplete, leave the matching as it was: when it held, it holds.
  const int d = IndexOf(direction);
  bool moved = false;
  for (std::uint64_t changed = std::exchange(changedLines_[d], 0); changed; changed &= changed - 1) {
    const int index = std::countr_zero(changed);
    LineDomain& domain = domains_[static_cast<std::size_t>(d * n_ + index)];
    const bool complete = lines_.isComplete(direction, index);
    const bool inPlay = !complete && domainOf(direction, index) != nullptr;
    moved |= domain.inPlay || inPlay || domain.complete != complete;
    domain.inPlay = inPlay;
    domain.complete = complete;
  }
  if (!moved && setHeld_[d]) return true;
  setHeld_[d] = false;
  HallScratch& s = hallScratch_;
  s.taken.clear();
  s.players.clear();
  for (int index = 0; index < n_; ++index) {
    if (lines_.isComplete(direction, index)) s.taken.push_back(lines_.line(direction, index).ones);
    else if (const std::vector<std::uint64_t>* domain = domainOf(direction, index)) s.players.push_back({index, domain});
  }
  if (s.players.empty()) return true;
  std::sort(s.taken.begin(), s.taken.end());
  const auto taken = [&](std::uint64_t value) { return std::binary_search(s.taken.begin(), s.taken.end(), value); };
  // Which player holds a value: open addressing, at most 64 entries.
  constexpr std::size_t kSlots = 256;
  s.owner.assign(kSlots, {0, -1});
  const auto slotOf = [&](std::uint64_t value) -> HallScratch::Slot& {
    std::size_t h = (value * 0x9E3779B97F4A7C15u) >> 56;
    while (s.owner[h].player >= 0 && s.owner[h].value != value) h = (h + 1) & (kSlots - 1);
    return s.owner[h];
  };
  std::uint64_t visited = 0;
  const auto augment = [&](auto&& self, int p) -> bool {
    for (const std::uint64_t value : *s.players[p].domain) {
      if (taken(value)) continue;
      HallScratch::Slot& slot = slotOf(value);
      if (slot.player >= 0) {
        if (visited >> slot.player & 1) continue;
        visited |= std::uint64_t{1} << slot.player;
        if (!self(self, slot.player)) continue;
      }
      slot = {value, p};
      return true;
    }
    return false;
  };
  for (int p = 0; p < static_cast<int>(s.players.size()); ++p) {
    visited = std::uint64_t{1} << p;
    if (augment(augment, p)) continue;
    // The lines visited share the values they can take, one fewer than
    // they are: a conflict.
    std::vector<std::uint64_t> allowed(s.taken);
    for (std::uint64_t rest = visited; rest; rest &= rest - 1)
      for (const std::uint64_t value : *s.players[std::countr_zero(rest)].domain) allowed.push_back(value);
    std::sort(allowed.begin(), allowed.end());
    allowed.erase(std::unique(allowed.begin(), allowed.end()), allowed.end());
    conflict_.clear();
    std::vector<std::uint64_t> copied;
    for (std::uint64_t rest = visited; rest; rest &= rest - 1) {
      const int index = s.players[std::countr_zero(rest)].index;
      const std::uint64_t cells = keptCells(direction, index, allowed);
      addLineCells(conflict_, direction, index, cells);
      const LineBits& line = lines_.line(direction, index);
      forEachCompletion(line.zeros & cells, line.ones & cells, n_, [&](std::uint64_t completion) {
        if (taken(completion)) copied.push_back(completion);
        return true;
      });
    }
    for (int index = 0; index < n_; ++index)
      if (lines_.isComplete(direction, index) &&
          std::find(copied.begin(), copied.end(), lines_.line(direction, index).ones) != copied.end())
        addLineCells(conflict_, direction, index, lines_.full());
    ++setConflicts_;
    // Met late (the check had not run at a lower level yet): the conflict
    // belongs where its last literal was set.
    int level = 0;
    for (const Lit lit : conflict_) level = std::max(level, level_[varOf(lit)]);
    backtrack(level);
    return false;
  }
  setHeld_[d] = true;
  return true;
}

}  // namespace zerone::engine::learn
