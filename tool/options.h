// The tool's options, their defaults and help texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tool/flags.h"
#include "zerone/duration.h"

namespace tool {

struct Options {
  std::uint32_t verbosity = 0;        // --vl
  bool simple = false;                // --simple
  bool out = false;                   // --out
  std::string board;                  // --board
  std::uint32_t schrodingerLevel = 0; // --x-sl
  zerone::Duration timeout = 0;       // --x-timeout
  zerone::Duration buildTimeout = 5 * zerone::Minute;    // --x-build-timeout
  zerone::Duration reduceTimeout = 20 * zerone::Minute;  // --x-reduce-timeout
  std::uint32_t minRatio = 55;        // --x-new-min-ratio
  std::uint32_t maxRatio = 62;        // --x-new-max-ratio
  bool all = false;                   // --all
  bool reduce = false;                // --reduce
  std::uint32_t newSize = 0;          // --new
  std::string pdfFile;                // --to-pdf
  std::uint32_t workers = 1;          // --workers
};

// The option table, writing into options.
std::vector<Flag> OptionTable(Options& options);

}  // namespace tool
