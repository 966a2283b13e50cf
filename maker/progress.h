// A progress line on standard error, for a terminal only: the share done,
// the rate and the time left ("61 %, 41 puzzles/s, 3 s left"), redrawn a
// few times a second. It is cleared before anything else is written to the
// terminal, so that results and messages always start on a clean line, and
// when the work ends. Nothing of it reaches a file or a pipe.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace maker {

class Progress {
 public:
  // Shown only when standard error is a terminal and `quiet` is false.
  // `unit` names the items for the rate ("puzzles"); none when empty.
  Progress(std::string unit, std::uint64_t total, bool quiet);
  ~Progress();  // clears the line
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // `done` items of the total are done.
  void advance(std::uint64_t done);
  void advance() { advance(done_ + 1); }

 private:
  void draw();

  std::string unit_;
  std::uint64_t total_, done_ = 0;
  bool shown_;
  std::chrono::steady_clock::time_point start_, lastDrawn_;
};

// Clears the progress line, if one is shown, before standard error takes
// something else; the next advance draws it again.
void ClearProgress();
// The same before standard output takes something, when it is a terminal
// too (a line on a file or pipe leaves the terminal's line as it is).
void ClearProgressBeforeOutput();

// 12345678 as "12,345,678".
std::string WithThousands(std::uint64_t number);

}  // namespace maker
