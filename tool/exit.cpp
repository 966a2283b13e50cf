#include "tool/exit.h"

#include <cstdio>
#include <cstdlib>

#include "common/standard_output.h"
#include "common/system_error.h"
#include "zerone/log.h"

namespace tool {

void Exit(ExitStatus status) {
  // Whatever a mode printed must have arrived whole: the status it chose
  // cannot stand when its output was lost.
  if (const int cause = common::FinishStandardOutput()) {
    zerone::Log(common::SystemError("write", "/dev/stdout", cause));
    status = kFailed;
  }
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace tool
