// Ending the process. Exit statuses are decided by the modes and returned
// to main, which ends the process here; nothing waits for threads that are
// still working.
#pragma once

namespace tool {

enum ExitStatus : int {
  kSuccess = 0,
  kFailed = 1,        // the mode's library operation returned an error, or output was lost
  kNoResult = 2,
  kSeveralSolutions = 3,
  kBadCommandLine = 125,
  kNoBoard = 255,
};

// Flushes standard output and error, then ends the process at once: no
// static destructors run while builder or search threads may still work.
// When standard output could not be written whole, the cause is logged and
// the status becomes kFailed; a reader that closed its pipe ends the
// process by SIGPIPE instead, without a word.
[[noreturn]] void Exit(ExitStatus status);

}  // namespace tool
