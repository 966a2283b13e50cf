#include "tool/exit.h"

#include <cstdio>
#include <cstdlib>

namespace tool {

void Exit(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace tool
