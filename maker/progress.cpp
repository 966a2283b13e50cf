#include "maker/progress.h"

#include <unistd.h>

#include <cstdio>

namespace maker {
namespace {

constexpr auto kRedraw = std::chrono::milliseconds(100);

std::string duration(double seconds) {
  const auto s = static_cast<long long>(seconds + 0.5);
  char text[32];
  if (s >= 3600) std::snprintf(text, sizeof text, "%lldh%02lldm", s / 3600, s / 60 % 60);
  else if (s >= 60) std::snprintf(text, sizeof text, "%lldm%02llds", s / 60, s % 60);
  else std::snprintf(text, sizeof text, "%llds", s);
  return text;
}

}  // namespace

Progress::Progress(std::string what, std::uint64_t total, bool quiet)
    : what_(std::move(what)),
      total_(total),
      shown_(!quiet && isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_) {}

Progress::~Progress() {
  if (!shown_ || done_ == 0) return;
  draw();
  std::fputs("\n", stderr);
}

void Progress::advance() {
  ++done_;
  if (shown_ && std::chrono::steady_clock::now() - lastDrawn_ >= kRedraw) draw();
}

void Progress::draw() {
  lastDrawn_ = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(lastDrawn_ - start_).count();
  const double rate = seconds > 0 ? static_cast<double>(done_) / seconds : 0;
  const std::string left = rate > 0 ? duration(static_cast<double>(total_ - done_) / rate) : "?";
  // \033[K clears what a longer line left behind.
  std::fprintf(stderr, "\r%llu/%llu %s, %.1f/s, %s left\033[K", static_cast<unsigned long long>(done_),
               static_cast<unsigned long long>(total_), what_.c_str(), rate, left.c_str());
  std::fflush(stderr);
}

}  // namespace maker
