// The tool's modes. Each one ends the process with its exit status.
#pragma once

#include <optional>

#include "tool/options.h"
#include "zerone/zerone.h"

namespace tool {

// The tool's own verbosity, the --vl value.
extern int verbosity;

// Builds a new puzzle with the builder workers; none when they deliver none.
std::optional<zerone::Zerone> BuildNewBoard(const Options& options);

[[noreturn]] void RunPdfMode(const zerone::Zerone& board, const Options& options);
[[noreturn]] void EndGenerationRun(const zerone::Zerone& board, const Options& options);
[[noreturn]] void RunReduceMode(zerone::Zerone board, const Options& options);
[[noreturn]] void RunTrivialMode(zerone::Zerone board, const Options& options);
[[noreturn]] void RunSearchMode(zerone::Zerone board, const Options& options);

}  // namespace tool
