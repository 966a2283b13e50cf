// How many solutions (or grids) a board has, with one of them sampled
// uniformly: what every counter hands reduction's first search, in memory
// that does not grow with the count. Internal to the library.
#pragma once

#include <optional>

#include "zerone/error.h"
#include "zerone/uint128.h"
#include "zerone/zerone.h"

namespace zerone {

struct SampledCount {
  Uint128 count = 0;             // counted: all of them unless err says otherwise
  std::optional<Zerone> sample;  // one of them, each as likely; none when count is 0
  Error err;                     // why the count stopped short (a time-out) or found none; none when whole
};

}  // namespace zerone
