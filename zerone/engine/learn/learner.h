// A conflict-driven search on the puzzle's own rules (lazy clause
// generation): the line rules propagate as the engine's do, and explain on
// demand every digit they force and every conflict they find with a clause
// over the cells of the line (and, for distinctness, of the line it would
// copy). Conflicts are analysed to the first unique implication point; the
// learned clauses, kept in a bounded database, are consequences of the rules
// alone, so one learner answers question after question on boards of its
// side, each board's digits entering as assumptions. Internal to the library.
//
// One concern per file, as the state below is shared by all of them:
// assign.cpp (trail, levels, undo), propagate.cpp (clauses and lines),
// explain.cpp (the lines' reasons), analyze.cpp, clauses.cpp (the database
// and forgetting), decide.cpp (activities, phases), solve.cpp (the loop,
// assumptions, restarts, the time limit).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "zerone/base/std_compat.h"
#include "zerone/engine/engine.h"
#include "zerone/engine/learn/clause_pool.h"
#include "zerone/rules/line_options.h"
#include "zerone/engine/depth_first_walk.h"

namespace zerone::engine::learn {

// Variables are integers: cell variables first, in reading order, then the
// selectors of temporary clauses. A literal says that a variable holds a
// digit: lit = 2 * var + digit, and its negation is lit ^ 1.
using Lit = int;
constexpr int varOf(Lit lit) { return lit >> 1; }
constexpr int digitOf(Lit lit) { return lit & 1; }
constexpr Lit litOf(int var, int digit) { return 2 * var + digit; }

enum class Answer { Sat, Unsat, Stopped };

// A line rule's explanation: the forced literal, the cells of its line, and
// those of every complete line the line could copy. Its size is kept in a byte.
constexpr int explanationLiterals(int side) { return 1 + (1 + kMaxCopyableLines) * side; }
static_assert(explanationLiterals(kMaxSide) <= 255);

class Learner {
 public:
  // For boards of the side, 2 to kMaxSide.
  explicit Learner(int size);

  int size() const { return n_; }

  // Starts from other phases and another order of cells, sampled from the
  // seed, so that learners racing on one question search apart. Only for a
  // learner that has not searched yet.
  void diversify(std::uint64_t seed);
  // Short learned clauses that hold for every board of the side go out to
  // the pool as lane `lane`, and the other lanes' come in at restarts.
  void shareThrough(ClausePool* pool, int lane) {
    pool_ = pool;
    lane_ = lane;
  }

  // Whether the rules, the clauses added and the assumptions have a common
  // solution; Stopped when the control stopped the search first (its time
  // limit is read at conflicts four decisions deep or deeper, as the
  // engine's walks read it, and besides by the learner's WorkClock). After
  // Sat, digit() gives the solution until the next call.
  Answer solve(std::span<const Lit> assumptions, SearchControl& control);
  // Work done outside solve, such as a question asked: true when the
  // search is to stop (see WorkClock).
  bool spend(SearchControl& control) { return clock_.spend(control); }
  int digit(int cell) const { return model_[cell]; }

  // Adds a fact: a digit that holds from now on, for every question. Only
  // for a learner of one board's questions. False when the facts so far
  // leave no solution; factDigit gives a cell's digit if they imply one.
  bool addFact(Lit lit);
  int factDigit(int cell) const { return value_[cell] >= 0 && level_[cell] == 0 ? value_[cell] : -1; }
  // The solution of the last Sat answer, one bit per cell as Engine::pack.
  void pack(std::uint64_t* words) const;
  // The decisions of the last Sat answer's search, beyond the assumptions:
  // its solution is the only one that agrees with both.
  const std::vector<Lit>& decisions() const { return modelDecisions_; }

  // A temporary clause: it holds only while its selector is assumed true.
  // Learned clauses that come from it carry the selector too, and go with it.
  int newSelector();
  void addClause(int selector, std::span<const Lit> literals);
  void dropSelector(int selector);

  // Learned clauses kept now, and the words of every clause's literals (at
  // most tuning::kMaxLearned and tuning::kMaxArenaWords, roughly).
  std::size_t learnedCount() const { return learnts_.size(); }
  std::size_t arenaWords() const { return arena_.size(); }
  // For checking: the learned clauses that hold for every board (those of
  // no selector), and the reason of every literal on the trail that a rule
  // or clause forced, each as a clause with the forced literal first.
  std::vector<std::vector<Lit>> learnedClauses() const;
  std::vector<std::vector<Lit>> reasons();

  // Whether the lines of a direction are also reasoned about as a set
  // (hall.cpp): for questions where the distinct-lines rule decides, such
  // as the smallest solution of a board with bands of complete lines. Off
  // by default: elsewhere the check finds nothing (hard 40x40 puzzles) and
  // costs time at every fixpoint.
  void reasonOnLinesAsSet(bool on) {
    linesAsSet_ = on;
    changedLines_[0] = changedLines_[1] = lines_.full();
    setHeld_[0] = setHeld_[1] = false;
  }

  // Conflicts met so far, and those of them the lines as a set found, for
  // measurements.
  std::uint64_t conflicts() const { return conflicts_; }
  std::uint64_t setConflicts() const { return setConflicts_; }

 private:
  // Where an assignment comes from.
  static constexpr int kDecision = -1;     // a decision or an assumption: no reason
  static constexpr int kLineReason = -2;   // forced by its row (or column: reasonColumn_), not explained yet
  static constexpr int kSlotReason = -3;   // explained: its clause is in its slot
  static constexpr int kAssumptionLevel = 1;
  static constexpr int kNoLine = -1;

  struct Watch {
    int clause;   // offset in arena_
    Lit blocker;  // a literal of the clause: when true, the clause needs no look
  };
  // A clause in the arena: its size, a word of flags with the learned
  // clause's quality (the distinct levels of its literals, lbd), its
  // activity (a float's bits), then its literals.
  static constexpr int kHeaderWords = 3;
  static constexpr int kLbdMask = (1 << 24) - 1, kLearned = 1 << 24, kDeleted = 1 << 25, kSelector = 1 << 26;
  // assign.cpp
  int decisionLevel() const { return static_cast<int>(levelStarts_.size()); }
  bool isTrue(Lit lit) const { return value_[varOf(lit)] == digitOf(lit); }
  bool isFalse(Lit lit) const { return value_[varOf(lit)] == (digitOf(lit) ^ 1); }
  bool unassigned(int var) const { return value_[var] < 0; }
  void assign(Lit lit, int reason, int reasonLine = kNoLine);
  void openLevel() { levelStarts_.push_back(static_cast<int>(trail_.size())); }
  void backtrack(int level);
  int growVariables();

  // propagate.cpp: false on a conflict, whose literals (all false) are then in conflict_.
  bool propagate();
  bool propagateClauses();
  bool processLine(Direction direction, int index);
  int cellAt(Direction direction, int index, int k) const {
    return direction == Direction::Row ? index * n_ + k : k * n_ + index;
  }

  // hall.cpp: false on a conflict, in conflict_.
  bool distinctAsSet(Direction direction);
  const std::vector<std::uint64_t>* domainOf(Direction direction, int index);
  std::uint64_t keptCells(Direction direction, int index, const std::vector<std::uint64_t>& allowed);

  // explain.cpp
  std::span<const Lit> reasonOf(int var);
  void explainLine(int var);
  void lineConflict(Direction direction, int index);
  void addLineCells(std::vector<Lit>& out, Direction direction, int index, std::uint64_t cells) const;
  Lit* slot(int var) { return &slots_[static_cast<std::size_t>(var) * slotStride_]; }

  // analyze.cpp: the learned clause in learnt_ (asserting literal first) and the level to go back to.
  int analyze();
  bool redundant(Lit lit, std::uint32_t levels);
  std::uint32_t levelBit(int var) const { return 1u << (level_[var] & 31); }

  // clauses.cpp
  int clauseSize(int clause) const { return arena_[clause]; }
  int& flags(int clause) { return arena_[clause + 1]; }
  float activity(int clause) const { return compat::bit_cast<float>(arena_[clause + 2]); }
  void setActivity(int clause, float value) { arena_[clause + 2] = compat::bit_cast<int>(value); }
  Lit* literals(int clause) { return &arena_[clause + kHeaderWords]; }
  int storeClause(std::span<const Lit> literals, int flags);
  bool locked(int clause);
  void learn();
  void forget();
  void compact();
  void bumpClause(int clause);

  // decide.cpp
  void bump(int var);
  void decay();
  void heapInsert(int var);
  int heapPop();
  void siftUp(int position);
  void siftDown(int position);
  bool heapHas(int var) const { return heapIndex_[var] >= 0; }
  Lit pickBranch();

  // solve.cpp
  bool setAssumptions(std::span<const Lit> assumptions);
  bool assume(std::span<const Lit> assumptions);
  bool restartDue();
  Answer probe(SearchControl& control);             // Sat: probing done, the search goes on
  bool takeShared(std::span<const Lit> assumptions);  // false: no solution with these assumptions
  bool importClause(std::span<const Lit> clause);   // at level 0; false: the rules have no solution
  std::span<const Lit> probeAssumptions_;           // the assumptions of the solve under way
  WorkClock clock_;                                 // reads the time limit every so much work

  const int n_;                                    // the side
  const int cells_;                                // cell variables: n_ * n_
  const std::size_t slotStride_;                   // room for one explanation (explanationLiterals)

  // Per variable.
  std::vector<std::int8_t> value_;                 // its digit, -1 while empty
  std::vector<int> level_;                         // the decision level it was assigned at
  std::vector<int> reason_;                        // a clause's offset, or kDecision, kLineReason, kSlotReason
  std::vector<std::int8_t> reasonColumn_;          // with kLineReason: 1 when its column forced it
  std::vector<std::array<std::uint64_t, 2>> stood_;  // cells, with kLineReason: that line's zeros and ones before it
  std::vector<int> trailPosition_;                 // its place on the trail
  std::vector<std::int8_t> phase_;                 // the digit it held last (phase saving)
  std::vector<double> activity_;                   // how often it took part in conflicts lately
  std::vector<int> heapIndex_;                     // its place in heap_, -1 when not there
  std::vector<std::uint8_t> seen_;                 // marks of analyze
  std::vector<int> freeSelectors_;                 // selector variables free to be used again

  BoardLines lines_;                               // the cells' digits, by rows and by columns, as the engine keeps them

  // Distinct lines as a set (hall.cpp): each line's completions when few,
  // for the digits it held when they were last worked out.
  struct LineDomain {
    std::uint64_t zeros = 0, ones = 0;
    bool known = false;                            // zeros, ones and few hold for some digits of the line
    bool few = false;
    bool inPlay = false, complete = false;          // at the last check: incomplete with few completions; complete
    int empty = 0, slack = 0;                      // empty cells, and the balance's slack (balanceSlack) or an estimate
    std::vector<std::uint64_t> values;
  };
  std::vector<LineDomain> domains_;                // rows, then columns
  struct HallScratch {                             // buffers of one check, kept to spare allocations
    struct Player {
      int index;
      const std::vector<std::uint64_t>* domain;
    };
    struct Slot {
      std::uint64_t value;
      int player;
    };
    std::vector<std::uint64_t> taken;              // the complete lines, sorted
    std::vector<Player> players;
    std::vector<Slot> owner;
  } hallScratch_;
  bool linesAsSet_ = false;
  std::uint64_t changedLines_[2] = {0, 0};         // by direction: lines whose digits changed since their last check
  bool setHeld_[2] = {false, false};               // by direction: the last check found no conflict
  std::uint64_t setConflicts_ = 0;

  // The trail.
  std::vector<Lit> trail_;                         // assigned literals, oldest first
  std::vector<int> levelStarts_;                   // trail length when each level opened
  std::size_t propagated_ = 0;                     // trail literals whose clauses were looked at

  // Clauses.
  std::vector<int> arena_;                         // headers and literals of every clause
  std::vector<std::vector<Watch>> watches_;        // per literal: clauses with its negation among their first two
  std::vector<int> learnts_;                       // offsets of learned clauses
  std::size_t wasted_ = 0;                         // words of deleted clauses in the arena
  std::vector<int> movedTo_;                       // compact's map of old offsets to new
  float clauseIncrement_ = 1;

  // Explanations: a clause per variable, the forced literal first, valid while it stays assigned.
  std::vector<Lit> slots_;
  std::vector<std::uint8_t> slotSize_;             // in units of slot literals, up to slotStride_
  std::vector<Lit> conflict_;                      // the false literals of the last conflict
  std::vector<Lit> learnt_;                        // the clause analyze made
  std::vector<Lit> analyzeStack_, analyzeClear_;
  std::vector<std::uint64_t> levelStamp_;           // for counting a clause's levels
  std::uint64_t stamp_ = 0;

  // Deciding.
  std::vector<int> heap_;                          // unassigned cell variables, most active first
  double varIncrement_ = 1;

  // Restarts and forgetting.
  std::uint64_t conflicts_ = 0;
  std::uint64_t restartAt_ = 0, lubyIndex_ = 0;
  std::size_t maxLearned_;                         // learned clauses that start forgetting

  // Sharing (shareThrough).
  ClausePool* pool_ = nullptr;
  int lane_ = 0;

  // The last answer.
  std::vector<std::int8_t> model_;
  std::vector<Lit> modelDecisions_;
  bool unsatisfiable_ = false;                     // the rules alone have no solution at this side
};

}  // namespace zerone::engine::learn
