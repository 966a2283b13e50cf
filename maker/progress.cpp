/*
 * Keeps one progress line on standard error, redrawn in place, with the percentage, the rate and
 * the time left. Drawing happens only inside calls to advance, with no timer of its own. Whether a
 * line is showing is one flag for the whole process, so code that holds no Progress object can
 * erase the line before it prints.
 */
#include "maker/progress.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace maker {
namespace {

// At most ten redraws a second, however often advance is called.
constexpr auto kRedraw = std::chrono::milliseconds(100);

// Whether a progress line stands on the terminal now.
std::atomic<bool> lineShown{false};

// "3 s", "4 min 05 s", "2 h 07 min".
std::string duration(double seconds) {
  // Rounded before the unit is chosen, so 59.6 s reads "1 min 00 s" and not "60 s". 7625 s reads
  // "2 h 07 min".
  const auto s = static_cast<long long>(seconds + 0.5);
  char text[48];
  if (s >= 3600) std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s / 60 % 60);
  else if (s >= 60) std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
  else std::snprintf(text, sizeof text, "%lld s", s);
  return text;
}

// Slow rates keep one decimal, since 0.4 would otherwise read 0; faster ones are rounded, so
// 1234.5 gives "1,235".
std::string rate(double perSecond) {
  if (perSecond < 10) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", perSecond);
    return text;
  }
  return WithThousands(static_cast<std::uint64_t>(perSecond + 0.5));
}

}  // namespace

std::string WithThousands(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with six
    // left and one with three left, giving 1,234,567.
    if (k > 0 && (digits.size() - k) % 3 == 0) text += ',';
    text += digits[k];
  }
  return text;
}

void ClearProgress() {
  // \r to the line's start, \033[K erases to its end.
  if (lineShown.exchange(false)) std::fputs("\r\033[K", stderr);
}

void ClearProgressBeforeOutput() {
  // When standard output goes to a file or a pipe, it cannot collide with the line, which may then
  // stay.
  static const bool terminal = isatty(STDOUT_FILENO) == 1;
  if (terminal) ClearProgress();
}

// The last drawing counts from the start, so work that ends within 100 ms shows no line at all.
Progress::Progress(std::string unit, std::uint64_t total, bool quiet)
    : unit_(std::move(unit)),
      total_(total),
      shown_(!quiet && isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_) {}

Progress::~Progress() {
  if (shown_) ClearProgress();
}

// `done` is the total so far, not an increment.
void Progress::advance(std::uint64_t done) {
  done_ = done;
  if (shown_ && std::chrono::steady_clock::now() - lastDrawn_ >= kRedraw) draw();
}

void Progress::draw() {
  lastDrawn_ = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(lastDrawn_ - start_).count();
  const double perSecond = seconds > 0 ? static_cast<double>(done_) / seconds : 0;
  // An empty job counts as complete, which also avoids dividing by zero.
  const auto percent = total_ > 0 ? static_cast<unsigned>(done_ * 100 / total_) : 100u;
  std::string line = std::to_string(percent);
  line += " %";
  if (!unit_.empty()) {
    line += ", ";
    line += rate(perSecond);
    line += ' ';
    line += unit_;
    line += "/s";
  }
  // Assumes the average rate so far holds: 250 of 1000 in 5 s is 50 a second, so the other 750
  // need 15 s.
  if (perSecond > 0 && done_ < total_) {
    line += ", ";
    line += duration(static_cast<double>(total_ - done_) / perSecond);
    line += " left";
  }
  // \033[K erases what a longer line left behind.
  std::fprintf(stderr, "\r%s\033[K", line.c_str());
  // The line ends without a newline, so it is pushed out explicitly.
  std::fflush(stderr);
  lineShown = true;
}

}  // namespace maker
