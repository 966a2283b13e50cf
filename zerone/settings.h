// Process-wide settings, written once by the program before any search or
// builder thread starts and only read afterwards.
#pragma once

namespace zerone {

// Log detail: 0 progress, 1 details, 2 search tracing, 3 every deduced cell.
extern int Verbosity;

// Search workers below this level try both values of their guess at once.
extern int SchrodingerLevel;

}  // namespace zerone
