// zerone._zerone: the library's calls for Python, one to one. Boards go in
// as text (any form ReadBoard takes); grades and hints come back as the
// JSON lines zerone-maker writes (the package's __init__ reads them into
// dicts), made puzzles as dicts of the same fields, rule breaks as dicts. The GIL is released while the
// library works; long work runs on a thread of its own while the caller
// waits, checking for signals, so that Ctrl-C stops it within moments.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "common/batch.h"
#include "common/numbers.h"
#include "common/records/records.h"
#include "zerone/board_forms.h"
#include "zerone/cancel.h"
#include "zerone/duration.h"
#include "zerone/grade.h"
#include "zerone/grid_count.h"
#include "zerone/board.h"
#include "zerone/search.h"
#include "zerone/solutions.h"
#include "zerone/version.h"

namespace py = pybind11;

namespace {

constexpr auto kSignalCheck = std::chrono::milliseconds(50);

[[noreturn]] void fail(const zerone::Error& err) { throw py::value_error(err->Error()); }

// A board of any rule set, from any of its forms.
zerone::Board boardOf(const std::string& text) {
  auto [board, err] = zerone::ReadBoard(text);
  if (err) fail(err);
  return std::move(*board);
}

// Most searches end in microseconds, less than a thread of their own
// costs: they run on the caller's thread first, this long at most, and
// only then on one that Ctrl-C can stop.
constexpr zerone::Duration kInline = zerone::Second / 50;

// The time limit of that first run: the caller's when shorter.
zerone::Duration inlineLimit(zerone::Duration limit) { return limit > 0 ? std::min(limit, kInline) : kInline; }

// Whether the first run's answer stands: it ended, or ran to the caller's own limit.
bool settled(const zerone::Error& err, zerone::Duration limit) {
  return !zerone::IsTimeout(err) || (limit > 0 && limit <= kInline);
}

// The most solutions solve(all=True) lists without a limit.
constexpr std::int64_t kMostListed = std::int64_t{1} << 20;

// Runs `work(cancel)` on a thread of its own, the GIL released, while this
// thread waits and checks for signals: on one (Ctrl-C), `cancel` is set,
// the work is waited for (it stops within moments), and the signal's
// exception is raised. With `seconds`, the same once they have gone by,
// raising TimeoutError: a bound for calls whose work has no clock of its own.
template <class Work>
auto interruptible(Work work, std::optional<double> seconds = std::nullopt) {
  std::atomic<bool> cancel{false};
  const bool bounded = seconds.has_value();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                               std::chrono::duration<double>(seconds.value_or(0)));
  auto done = std::async(std::launch::async, [&] { return work(cancel); });
  const auto stop = [&] {
    cancel = true;
    py::gil_scoped_release unlocked;
    done.wait();
  };
  for (;;) {
    {
      py::gil_scoped_release unlocked;
      if (done.wait_for(kSignalCheck) == std::future_status::ready) break;
    }
    if (PyErr_CheckSignals() != 0) {
      stop();
      throw py::error_already_set();
    }
    if (bounded && std::chrono::steady_clock::now() >= deadline) {
      stop();
      PyErr_SetString(PyExc_TimeoutError, "the call ran out of time");
      throw py::error_already_set();
    }
  }
  return done.get();
}

zerone::Duration timeoutOf(std::optional<double> seconds) {
  if (!seconds) return 0;
  if (!(*seconds > 0)) throw py::value_error("timeout must be a positive number of seconds");
  return static_cast<zerone::Duration>(*seconds * zerone::Second);
}

py::int_ bigInt(zerone::Uint128 count) {
  return py::reinterpret_steal<py::int_>(PyLong_FromString(zerone::DecimalString(count).c_str(), nullptr, 10));
}

py::dict dictOf(const std::vector<common::Field>& fields);

py::list check(const std::string& text) {
  // Microseconds: the GIL stays.
  py::list breaks;
  for (const zerone::RuleBreak& broken : zerone::FindRuleBreaks(boardOf(text)))
    breaks.append(dictOf(common::BreakFields(broken)));
  return breaks;
}

[[noreturn]] void raise(PyObject* type, const std::string& message) {
  PyErr_SetString(type, message.c_str());
  throw py::error_already_set();
}

// Runs a search on the caller's thread first, the GIL released, within
// the inline limit; an answer that did not settle there is asked again on
// a thread of its own that Ctrl-C can stop. `work(limit)` returns the
// answer and its error.
template <class Work>
auto searched(Work work, zerone::Duration limit) {
  auto first = [&] {
    py::gil_scoped_release unlocked;
    return work(inlineLimit(limit));
  }();
  if (settled(first.second, limit)) return first;
  return interruptible([&](const std::atomic<bool>& cancel) {
    const zerone::CancelScope scope(cancel);
    return work(limit);
  });
}

// One solution, or every one, as strings: with `most`, the first `most` at
// most (all=True); without, every one, refused at once when the count says
// they are more than 2^20, before memory fills. A search that runs out of
// time raises TimeoutError; a board without a solution, ValueError (with
// `all`, the list is empty instead).
py::object solve(const std::string& text, bool all, std::optional<double> timeout, std::optional<std::int64_t> most) {
  const zerone::Duration limit = timeoutOf(timeout);
  if (most && (!all || *most < 1)) throw py::value_error("limit must be positive, and goes with all=True");
  const zerone::Board board = boardOf(text);
  if (std::optional<zerone::RuleBreak> broken = zerone::FindRuleBreak(board))
    throw py::value_error("the board breaks a rule: " + zerone::DescribeBreak(*broken));
  if (all) {
    auto [solutions, err] = searched(
        [&](zerone::Duration within) { return zerone::ListSolutions(board, most.value_or(kMostListed), !most, within); },
        limit);
    if (zerone::IsTimeout(err)) raise(PyExc_TimeoutError, "the search ran out of time");
    if (err && err->Error().find("a list holds") != std::string::npos)
      raise(PyExc_MemoryError, err->Error() + ": solve(all=True, limit=K) lists K of them");
    if (err) raise(PyExc_MemoryError, err->Error());
    py::list listed;
    for (const std::string& solution : solutions) listed.append(solution);
    return listed;
  }
  auto [solution, err] = searched([&](zerone::Duration within) { return zerone::Solve(board, within); }, limit);
  if (zerone::IsTimeout(err)) raise(PyExc_TimeoutError, "the search ran out of time");
  if (!solution) throw py::value_error("the board has no solution");
  return py::str(zerone::CellsText(*solution));
}

std::pair<int, int> shardOf(std::optional<std::pair<long long, long long>> shard) {
  if (!shard) return {0, 1};
  const auto [k, n] = *shard;
  if (n < 1 || static_cast<std::uint64_t>(n) > common::kMostGridShards || k < 0 || k >= n)
    throw py::value_error("shard must be (K, N) with 0 <= K < N <= 2^" +
                          std::to_string(std::countr_zero(common::kMostGridShards)));
  return {static_cast<int>(k), static_cast<int>(n)};
}

// A grid count on every core, given up once `cancel` is set.
zerone::GridCountOptions gridCountOptions(const std::atomic<bool>& cancel) {
  zerone::GridCountOptions options;
  options.threads = static_cast<int>(common::AllCores());
  options.abandon = [&cancel] { return cancel.load(std::memory_order_relaxed); };
  return options;
}

// The exact number of grids that keep the board's digits, however many,
// within `timeout` seconds when given.
py::int_ count(const std::string& text, std::optional<double> timeout) {
  const zerone::Duration limit = timeoutOf(timeout);
  const zerone::Board board = boardOf(text);
  const int threads = static_cast<int>(common::AllCores());
  auto [total, err] = searched(
      [&](zerone::Duration within) { return zerone::CountEverySolution(board, within, threads); }, limit);
  if (zerone::IsTimeout(err)) raise(PyExc_TimeoutError, "the count ran out of time");
  if (err) fail(err);
  return bigInt(total);
}

// A count refused for its memory says in how many shards it fits.
[[noreturn]] void failWithShards(const zerone::Error& err, const zerone::Zerone& board) {
  if (err->Error().find("more shards") == std::string::npos) fail(err);
  const std::int64_t shards = interruptible([&](const std::atomic<bool>& cancel) {
    return zerone::GridCountShardsNeeded(board, gridCountOptions(cancel));
  });
  throw py::value_error(err->Error() + ": " + std::to_string(shards) + " shards or more (shard=(K, " +
                        std::to_string(shards) + ") for K from 0 to " + std::to_string(shards - 1) + ")");
}

py::int_ countGrids(int side, std::optional<std::pair<long long, long long>> shard) {
  if (side < 0 || side > zerone::kMaxGridCountSide)
    throw py::value_error("side must be from 0 to " + std::to_string(zerone::kMaxGridCountSide));
  const std::pair<int, int> share = shardOf(shard);
  auto [total, err] = interruptible([&](const std::atomic<bool>& cancel) {
    zerone::GridCountOptions options = gridCountOptions(cancel);
    options.shard = share.first;
    options.shards = share.second;
    return zerone::CountGrids(zerone::New(side), options);
  });
  if (err) failWithShards(err, zerone::New(side));
  return bigInt(total);
}

// A grade, or a hint, within `timeout` seconds when given; Ctrl-C stops
// either within moments (their searches read the cancel flag).
// Boards up to this many cells are graded on the caller's thread, the GIL
// released: in well under a millisecond, less than a thread of their own
// costs. Larger ones on a thread that Ctrl-C and `timeout` can stop.
constexpr int kInlineCells = 256;

template <class Work>
auto ladderWork(const zerone::Board& board, std::optional<double> timeout, Work work) {
  if (board.width() * board.height() <= kInlineCells) {
    py::gil_scoped_release unlocked;
    return work();
  }
  return interruptible(
      [&](const std::atomic<bool>& cancel) {
        const zerone::CancelScope scope(cancel);
        return work();
      },
      timeout);
}

std::string grade(const std::string& text, bool steps, std::optional<double> timeout) {
  timeoutOf(timeout);
  const zerone::Board board = boardOf(text);
  auto [record, err] = ladderWork(board, timeout, [&] { return common::GradeRecord(board, steps); });
  if (err) fail(err);
  return record;
}

std::string hint(const std::string& puzzleText, const std::string& progressText, std::optional<double> timeout) {
  timeoutOf(timeout);
  const zerone::Board puzzle = boardOf(puzzleText), progress = boardOf(progressText);
  auto [found, err] = ladderWork(puzzle, timeout, [&] { return zerone::NextHint(puzzle, progress); });
  if (err) fail(err);
  return common::HintJson(*found);
}

// A record's fields as a dict; cells as (row, column) tuples (the package
// gives them as lists).
py::dict dictOf(const std::vector<common::Field>& fields) {
  py::dict entry;
  for (const common::Field& field : fields)
    std::visit(
        [&](const auto& value) {
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::vector<zerone::Position>>) {
            py::list cells;
            for (const zerone::Position& cell : value) cells.append(py::make_tuple(cell.row, cell.column));
            entry[field.name] = cells;
          } else if constexpr (std::is_same_v<Value, std::vector<zerone::Sign>>) {
            py::list pairs;
            for (const zerone::Sign& sign : value)
              pairs.append(py::make_tuple(py::make_tuple(sign.first.row, sign.first.column),
                                          py::make_tuple(sign.second.row, sign.second.column)));
            entry[field.name] = pairs;
          } else {
            entry[field.name] = value;
          }
        },
        field.value);
  return entry;
}

// A batch made on threads of its own while Python reads it: each next()
// hands over the next puzzle's fields (make --json's), in index order,
// waiting (GIL released, signals checked) until it is made. A few are made
// ahead.
class Batch {
 public:
  Batch(const common::BatchSpec& plan, common::PuzzleLayout layout) : plan_(plan) {
    maker_ = std::thread([this, layout] {
      const auto hand = [this](std::vector<common::Field> line) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stop_ || ready_.size() < kAhead; });
        if (stop_) return false;
        ready_.push_back(std::move(line));
        changed_.notify_all();
        return true;
      };
      const zerone::Error err = common::MakeBatch(plan_, [&](std::uint64_t index, const zerone::GradedPuzzle& made) {
        return hand(common::PuzzleFields(index, made, plan_.seed, zerone::PuzzleSeed(plan_.seed, index), layout));
      });
      std::lock_guard lock(mutex_);
      err_ = err;
      finished_ = true;
      changed_.notify_all();
    });
  }
  Batch(const Batch&) = delete;
  ~Batch() { close(); }

  py::dict next() {
    for (;;) {
      {
        std::unique_lock lock(mutex_, std::defer_lock);
        {
          py::gil_scoped_release unlocked;
          lock.lock();
          changed_.wait_for(lock, kSignalCheck, [this] { return !ready_.empty() || finished_; });
        }
        if (!ready_.empty()) {
          std::vector<common::Field> fields = std::move(ready_.front());
          ready_.pop_front();
          changed_.notify_all();
          lock.unlock();
          ++handed_;
          return dictOf(fields);
        }
        if (finished_) {
          lock.unlock();
          // Puzzles come in index order: the one that failed is the next.
          if (err_)
            throw py::value_error("puzzle " + std::to_string(plan_.shard + handed_ * plan_.shards) + ": " + err_->Error());
          throw py::stop_iteration();
        }
      }
      if (PyErr_CheckSignals() != 0) {
        close();
        throw py::error_already_set();
      }
    }
  }

  // Stops the batch; the puzzles being made are abandoned.
  void close() {
    py::gil_scoped_release unlocked;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      changed_.notify_all();
    }
    if (maker_.joinable()) maker_.join();
  }

 private:
  static constexpr std::size_t kAhead = 64;
  const common::BatchSpec plan_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<common::Field>> ready_;
  bool stop_ = false, finished_ = false;
  zerone::Error err_;
  std::uint64_t handed_ = 0;  // puzzles handed to Python
  std::thread maker_;
};

}  // namespace

PYBIND11_MODULE(_zerone, module) {
  module.doc() = "The zerone library's calls; the zerone package wraps them.";
  module.def("check", &check, py::arg("board"));
  module.def("solve", &solve, py::arg("board"), py::arg("all") = false, py::arg("timeout") = py::none(),
             py::arg("limit") = py::none());
  module.def("count", &count, py::arg("board"), py::arg("timeout") = py::none());
  module.def("count_grids", &countGrids, py::arg("side"), py::arg("shard") = py::none());
  module.def("grade", &grade, py::arg("board"), py::arg("steps") = false, py::arg("timeout") = py::none());
  module.def("hint", &hint, py::arg("puzzle"), py::arg("board"), py::arg("timeout") = py::none());
  // Why an answer's cells do not solve the puzzle, in words, or "" when
  // they keep its givens and break no rule; `board` is the puzzle in any of
  // its forms (its rules and signs), `puzzle` its cells.
  module.def("verdict", [](const std::string& cells, const std::string& puzzle, const std::string& board) {
    const zerone::Board read = boardOf(board);
    const auto across = static_cast<std::size_t>(read.width());
    for (std::size_t k = 0; k < puzzle.size() && k < cells.size(); ++k)
      if (puzzle[k] != '.' && cells[k] != puzzle[k])
        return zerone::PositionText({static_cast<int>(k / across), static_cast<int>(k % across)}) + " is a given " +
               puzzle[k] + ", but the answer has " + cells[k];
    auto [answer, err] = zerone::WithCells(read, cells);
    if (err) fail(err);
    const std::optional<zerone::RuleBreak> broken = zerone::FindRuleBreak(*answer);
    return broken ? zerone::DescribeBreak(*broken) : std::string();
  });
  // Boards' solving paths in sentences, the hints' words: graded on every
  // core, for a data set's chunk of puzzles at once.
  module.def("steps_texts", [](const std::vector<std::string>& texts) {
    std::vector<zerone::Board> boards;
    for (const std::string& text : texts) boards.push_back(boardOf(text));
    std::vector<std::vector<std::string>> sentences(boards.size());
    std::vector<zerone::Error> errors(boards.size());
    interruptible([&](const std::atomic<bool>& cancel) {
      std::atomic<std::size_t> next{0};
      const auto work = [&] {
        const zerone::CancelScope scope(cancel);
        for (std::size_t k; !cancel && (k = next++) < boards.size();) {
          auto [grading, err] = zerone::GradeBoard(boards[k]);
          errors[k] = err;
          if (grading)
            for (const zerone::Step& step : grading->steps) sentences[k].push_back(zerone::Describe(step));
        }
      };
      std::vector<std::thread> threads;
      const std::size_t count = std::min<std::size_t>(common::AllCores(), boards.size() / 16 + 1);
      for (std::size_t t = 1; t < count; ++t) threads.emplace_back(work);
      work();
      for (std::thread& thread : threads) thread.join();
      return 0;
    });
    for (const zerone::Error& err : errors)
      if (err) fail(err);
    return sentences;
  });
  // Whether a side has puzzles of a level, and the words when it has not.
  module.def("grade_at_side", [](int side, int level) {
    return zerone::GradeAtSide(side, level) ? std::string() : zerone::NoGradeAtSide(side, level);
  });
  // A board read from any of its forms: its text as answers write it, its
  // size, rule set and cells.
  module.def("read", [](const std::string& text) {
    const zerone::Board board = boardOf(text);
    py::dict read;
    read["board"] = zerone::BoardText(board);
    read["width"] = board.width();
    read["height"] = board.height();
    read["rules"] = zerone::RuleSetText(board.rules());
    read["cells"] = zerone::CellsText(board);
    return read;
  });
  // A board as a grid, a row a line (signs between the cells of the other rule sets).
  module.def("grid_text", [](const std::string& text) { return zerone::GridText(boardOf(text)); });
  module.attr("VERSION") = ZERONE_VERSION;
  module.def("level", [](const std::string& grade) {
    const std::optional<int> level = zerone::ParseGrade(grade);
    if (!level) throw py::value_error("unknown grade \"" + grade + "\" (beginner, easy, medium, hard, expert, guessing, or 1 to 6)");
    return *level;
  });
  module.def("all_cores", &common::AllCores);
  // The bounds every front end keeps, for the package to check against.
  module.attr("MOST_EXACT_IN_JSON") = common::kMostExactInJson;
  module.attr("MOST_GRID_SHARDS") = common::kMostGridShards;
  module.attr("MOST_THREADS") = common::kMostThreads;
  py::class_<Batch>(module, "Batch")
      .def(py::init([](int side, int level, std::uint64_t seed, std::uint64_t count, std::pair<long long, long long> shard,
                       unsigned threads, std::optional<std::string> rules, int width, int height) {
             common::BatchSpec plan{side, side, zerone::RuleSetName::Classic, level, seed, count,
                                    static_cast<std::uint64_t>(shard.first), static_cast<std::uint64_t>(shard.second),
                                    threads};
             // With a rule set, the puzzles of make --rules R --width W --height H, written with their rules.
             if (!rules) return new Batch(plan, common::PuzzleLayout::Square);
             const std::optional<zerone::RuleSetName> name = zerone::ParseRuleSet(*rules);
             if (!name) throw py::value_error("rules must be classic, repeat or tango, not \"" + *rules + "\"");
             plan.rules = *name;
             plan.width = width;
             plan.height = height;
             return new Batch(plan, common::PuzzleLayout::WithRules);
           }),
           py::arg("side"), py::arg("level"), py::arg("seed"), py::arg("count"), py::arg("shard"), py::arg("threads"),
           py::arg("rules") = py::none(), py::arg("width") = 0, py::arg("height") = 0)
      .def("__iter__", [](Batch& batch) -> Batch& { return batch; })
      .def("__next__", &Batch::next)
      .def("close", &Batch::close);
}
