// A solving path for people, as grade --steps and make --steps print it: a
// numbered line a step, and under a trial its chain, indented.
#pragma once

#include <string>
#include <vector>

#include "zerone/grade.h"

namespace maker {

std::string StepsText(const std::vector<zerone::Step>& steps);

}  // namespace maker
