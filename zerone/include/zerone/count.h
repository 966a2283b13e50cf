// The header of grid counting in version 1.0, kept for programs written
// then: it is <zerone/grid_count.h> now.
#pragma once

#include "zerone/grid_count.h"
