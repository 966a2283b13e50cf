// Runs a library call at a given verbosity and keeps what it logged, without
// the date-and-time prefixes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "run_tool.h"
#include "zerone/settings.h"

template <class Call>
std::string CaptureLog(int verbosity, Call call) {
  zerone::Verbosity = verbosity;
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  call();
  testing::internal::GetCapturedStdout();
  std::string log = StripLogPrefixes(testing::internal::GetCapturedStderr());
  zerone::Verbosity = 0;
  return log;
}
