// The process-wide logger: standard error, every line prefixed with the local
// date and time ("2006/01/02 15:04:05 "), each call written as whole lines so
// that many threads may log at once.
#pragma once

#include <string>
#include <string_view>

namespace zerone {

// Writes one line (a newline is added unless the text ends with one).
void Log(std::string_view text);

// printf-style formatting, then Log.
void Logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting into a std::string.
std::string Sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zerone
