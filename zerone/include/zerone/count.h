// A former name of <zerone/grid_count.h>, kept so that programs including
// it build.
#pragma once

#include "zerone/grid_count.h"
