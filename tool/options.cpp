/*
 * Ties each option name to one field of the caller's Options, so that parsing writes straight into
 * that object. The table holds addresses, not copies, so the Options must outlive it and stay
 * where it is.
 */
#include "tool/options.h"

#include "tool/modes.h"

namespace tool {

std::vector<Flag> OptionTable(Options& o) {
  return {
      {"--vl", "Verbosity Level", &o.verbosity},
      {"--simple", "Only look for trivial solutions", &o.simple},
      {"--out", "Send solution string to output", &o.out},
      {"--board", "Load board string", &o.board},
      {"--x-sl", "[Advanced] Schrödinger level", &o.schrodingerLevel},
      {"--x-timeout", "[Advanced] Resolution timeout", &o.timeout},
      {"--x-build-timeout", "[Advanced] Build timeout per resolution", &o.buildTimeout},
      {"--x-reduce-timeout", "[Advanced] Reduction timeout", &o.reduceTimeout},
      {"--x-new-min-ratio", "[Advanced] Build empty cell ratio (40-60)", &o.minRatio},
      {"--x-new-max-ratio", "[Advanced] Build empty cell ratio (50-99)", &o.maxRatio},
      {"--all", "Look for all possible solutions", &o.all},
      {"--reduce", "Try to reduce the number of digits", &o.reduce},
      {"--new", "Build a new zerone board (with given size)", &o.newSize},
      {"--to-pdf", "PDF output file name", &o.pdfFile},
      {"--workers", "Number of parallel workers (use with --new)", &o.workers},
  };
}

}  // namespace tool

namespace tool {

// Stays 0 until run() copies the parsed --vl value here, and messages guarded by verbosity > 1
// stay silent until then.
int verbosity = 0;

}  // namespace tool
