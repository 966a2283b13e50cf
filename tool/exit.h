// Ending the process. Exit statuses are decided by the modes; this is the
// one way out, and it does not wait for threads that are still working.
#pragma once

namespace tool {

enum ExitStatus : int {
  kSuccess = 0,
  kFailed = 1,        // the mode's library operation returned an error
  kNoResult = 2,
  kSeveralSolutions = 3,
  kBadCommandLine = 125,
  kNoBoard = 255,
};

// Flushes standard output and error, then ends the process at once: no
// static destructors run while builder or search threads may still work.
[[noreturn]] void Exit(int status);

}  // namespace tool
