// zerone: solves, builds, reduces and renders binary puzzles.
// Parses the options, obtains one board, prints it, and runs one mode.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tool/exit.h"
#include "tool/modes.h"
#include "tool/options.h"
#include "common/standard_output.h"
#include "zerone/settings.h"
#include "zerone/zerone.h"

using namespace tool;

namespace {

// The options, or the status that ends the run: help, or a malformed
// command line, whose message is already written.
std::optional<ExitStatus> parseCommandLine(int argc, char** argv, Options& options) {
  const std::vector<Flag> table = OptionTable(options);
  const std::string program = argc > 0 ? argv[0] : "zerone";
  const std::string help = HelpText(table, program);

  ParseOutcome outcome = ParseFlags(table, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  switch (outcome.kind) {
    case ParseOutcome::Kind::Ok:
      return std::nullopt;
    case ParseOutcome::Kind::Help:
      std::fputs(help.c_str(), stderr);
      break;
    case ParseOutcome::Kind::Error:
      std::fprintf(stderr, "%s\nSee '%s --help'.\n", outcome.message.c_str(), program.c_str());
      break;
  }
  return kBadCommandLine;
}

ExitStatus run(int argc, char** argv) {
  Options options;
  if (std::optional<ExitStatus> status = parseCommandLine(argc, argv, options)) return *status;
  zerone::Verbosity = static_cast<int>(options.verbosity);
  zerone::SchrodingerLevel = static_cast<int>(options.schrodingerLevel);
  verbosity = zerone::Verbosity;

  std::optional<zerone::Zerone> board;
  if (!options.board.empty()) {
    auto [loaded, err] = zerone::NewFromString(options.board);
    if (err) std::fprintf(stderr, "Error: %s\n", err->Error().c_str());
    board = loaded;
  }
  if (options.newSize != 0) board = BuildNewBoard(options);
  if (!board) {
    std::fputs("Could not create zerone board.\n", stderr);
    return kNoBoard;
  }

  board->DumpBoard();
  std::fputs("\n", stdout);

  if (!options.pdfFile.empty()) return RunPdfMode(*board, options);
  if (options.newSize != 0) return EndGenerationRun(*board, options);
  if (options.reduce) return RunReduceMode(*board, options);
  if (options.simple) return RunTrivialMode(*board, options);
  return RunSearchMode(*board, options);
}

}  // namespace

int main(int argc, char** argv) {
  common::WatchStandardOutput();
  // The one way out: builder and search threads may still be running.
  Exit(run(argc, argv));
}
