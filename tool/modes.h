// The tool's modes. Each one returns the exit status that ends the run.
#pragma once

#include <optional>

#include "tool/exit.h"
#include "tool/options.h"
#include "zerone/zerone.h"

namespace tool {

// The tool's own verbosity, the --vl value.
extern int verbosity;

// Builds a new puzzle with the builder workers; none when they deliver none.
std::optional<zerone::Zerone> BuildNewBoard(const Options& options);

ExitStatus RunPdfMode(const zerone::Zerone& board, const Options& options);
ExitStatus EndGenerationRun(const zerone::Zerone& board, const Options& options);
ExitStatus RunReduceMode(zerone::Zerone board, const Options& options);
ExitStatus RunTrivialMode(zerone::Zerone board, const Options& options);
ExitStatus RunSearchMode(zerone::Zerone board, const Options& options);

}  // namespace tool
