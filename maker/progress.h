// A progress line on standard error, for a terminal only: items done, the
// rate and the time left, redrawn a few times a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace maker {

class Progress {
 public:
  // Shown only when standard error is a terminal and `quiet` is false.
  Progress(std::string what, std::uint64_t total, bool quiet);
  ~Progress();  // ends the line
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void advance();

 private:
  void draw();

  std::string what_;  // "puzzles", "pages"
  std::uint64_t total_, done_ = 0;
  bool shown_;
  std::chrono::steady_clock::time_point start_, lastDrawn_;
};

}  // namespace maker
