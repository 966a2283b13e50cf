/*
 * Writes timestamped lines to stderr from any thread, and formats printf-style text for Logf and
 * Sprintf. Each line is assembled first and then written in one call under a shared lock, so lines
 * from different threads do not mix.
 */
#include "zerone/log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace zerone {
namespace {

std::string vformat(const char* format, va_list args) {
  va_list copy;
  // Measuring consumes an argument list, so it works on a copy and leaves args for the second
  // pass.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? length : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

// Never destroyed, so threads still logging while the process exits find it intact.
std::mutex& logMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

}  // namespace

void Log(std::string_view text) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &local);

  std::string line = stamp;
  line.append(text);
  // The stamp keeps line non-empty, so back() is valid even for empty text.
  if (line.back() != '\n') line.push_back('\n');
  std::lock_guard lock(logMutex());
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Logf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  Log(text);
}

std::string Sprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  return text;
}

}  // namespace zerone
