/*
 * Holds the table of commands and the helpers through which a command ends early. A command such
 * as count parses its arguments, hands the result to HelpOrUsageError and returns at once if a
 * status comes back. Problems found later go through UsageError when the command line is at fault,
 * or Fail otherwise, and the status these return becomes the command's own. Help goes to standard
 * output and complaints to standard error, so a redirected result is not mixed with messages.
 */
#include "maker/commands.h"

#include <cstdio>

#include "common/standard_output.h"
#include "maker/progress.h"

namespace maker {

// Built on the first call and kept until the program ends, so a reference to a command stays valid
// for as long as the command runs.
const std::vector<Command>& Commands() {
  // Each usage text opens with its synopsis and ends with a line break, since HelpOrUsageError
  // prints "Usage: " before it and "Options:" on a new line after it, which leaves one blank line
  // between them. The synopsis is written by hand, apart from the option table a command parses
  // with: a new option appears in the printed list by itself, but in the synopsis only once it is
  // added here.
  static const std::vector<Command> commands = {
      {"grade", "how hard a board is for a person",
       "zerone-maker grade [--json] [--steps] [BOARD...]\n"
       "zerone-maker grade --scale [--json]\n\n"
       "Grades each board, given as arguments or on standard input, by the\n"
       "techniques a person needs to solve it. A board is its string form (0, 1\n"
       "and . or - row after row), the grid zerone prints (a row a line; on\n"
       "standard input, one grid after another), or an Unruly game ID with unique\n"
       "rows and columns (10x10u:...). A board that breaks a rule is named with\n"
       "the rule and its cells instead. With --scale, prints the grading scale.\n",
       GradeCommand},
      {"hint", "the next step, or the mistakes, on a board in progress",
       "zerone-maker hint --puzzle PUZZLE [--board BOARD] [--json]\n\n"
       "Given a puzzle and the board a person is filling in (the puzzle with\n"
       "their digits), names the filled digits that differ from the solution,\n"
       "or else the next step: the technique, the cell and digit, and the cells\n"
       "that show it.\n",
       HintCommand},
      {"make", "puzzles of a chosen grade",
       "zerone-maker make --side S --grade G [--count N] [--seed X] [--shard K/N]\n"
       "                  [--threads T] [--json | --strings | --format F] [--steps] [--quiet]\n"
       "zerone-maker make --side S --grade G --puzzle-seed P [--json | --strings] [--steps]\n"
       "zerone-maker make [--rules R] (--side S | --width W --height H) --grade G [...]\n\n"
       "Builds a batch of N puzzles of side S, each of exactly grade G (a name or a\n"
       "number of the scale) and with exactly one solution, in index order. The\n"
       "same seed gives the same puzzles, whatever the threads or machines; without\n"
       "--seed one is drawn and shown. --shard K/N makes the puzzles whose index is\n"
       "K modulo N: the shards' outputs, merged by index, are the whole batch.\n"
       "--format unruly writes each puzzle as an Unruly game ID (10x10u:...),\n"
       "which Unruly opens by its Specific dialog. --rules repeat lets lines repeat\n"
       "(Unruly's default), --rules tango adds signs between cells (= the same\n"
       "digit, x the other), and --width and --height make rectangles; such\n"
       "puzzles are written with their rules (docs/rule-sets.md).\n",
       MakeCommand},
      {"book", "a printable book of a catalogue of puzzles",
       "zerone-maker book [CATALOGUE...] --out FILE [--paper SIZE] [--title T]\n"
       "                  [--subtitle S] [--author A] [--lang L] [--imprint FILE]\n"
       "                  [--per-page N] [--volume-pages N] [--binding MM] [--quiet]\n\n"
       "Renders a catalogue (the JSON lines of make, from the files given, or\n"
       "standard input) as a PDF book: a title page, the publisher's imprint,\n"
       "the rules with a solved example, a table of contents, a section a grade\n"
       "and size, easiest first, the sections one after another under their\n"
       "headings, an answer key at the back, margins for the binding, page\n"
       "numbers, the trim and marks print services read. Every puzzle must have\n"
       "exactly one solution; a bad line stops the book and no file is written.\n",
       BookCommand},
      {"draw", "each puzzle of a catalogue as an SVG, PNG, PDF or EPS file",
       "zerone-maker draw [CATALOGUE...] --out DIR --format svg|png|pdf|eps [--dpi N]\n"
       "                  [--cell MM] [--name TEMPLATE] [--solutions] [--force] [--quiet]\n\n"
       "Draws each puzzle of a catalogue (the JSON lines of make, from the files\n"
       "given, or standard input) as a file of its own in the folder DIR, as the\n"
       "book draws its grids and numbered as the book numbers them: 0007.svg for\n"
       "its puzzle 7, 0007-solution.svg for its solution with --solutions, or\n"
       "named from the lines' fields (--name day-{date}). A PNG is drawn at 300\n"
       "dots per inch unless --dpi says otherwise. Every puzzle must have exactly\n"
       "one solution, and a folder that holds files is written into only with\n"
       "--force.\n",
       DrawCommand},
      {"site", "a folder of web pages to play a catalogue's puzzles in",
       "zerone-maker site [CATALOGUE...] --out DIR [--title T]\n\n"
       "Writes a catalogue (the JSON lines of make, from the files given, or\n"
       "standard input) as a static web site into the folder DIR: an index of\n"
       "the puzzles by side and grade, numbered as in the book, and each puzzle\n"
       "playable in the web player, with hints, checks and undo. The folder\n"
       "works as it is, opened from disk or put on any static web host. Every\n"
       "puzzle must have exactly one solution; a bad line stops the site.\n",
       SiteCommand},
      {"count", "how many valid grids complete a board",
       "zerone-maker count --side S [--shard K/N] [--threads T] [--json] [--quiet]\n"
       "zerone-maker count BOARD [--shard K/N] [--threads T] [--json] [--quiet]\n\n"
       "Counts exactly the valid grids of side S, or those that keep every digit of\n"
       "the board, by meeting in the middle, for sides up to 14 whose halves fit in\n"
       "memory (the empty board up to side 10 whole, side 12 in shards, larger sides\n"
       "when the board gives enough digits). --shard K/N counts one share of the work:\n"
       "the counts of the N shares add up to the whole count, and each share can be\n"
       "counted, or counted again, on any machine. A board of another rule set\n"
       "(docs/rule-sets.md) is counted by search, whole.\n",
       CountCommand},
  };
  return commands;
}

// Pass the same option table that was parsed, so that the help lists exactly the options the
// command accepts. No status means the arguments parsed well and the command goes on; it must
// still check what the table cannot express, such as two arguments that exclude each other.
std::optional<Status> HelpOrUsageError(const Command& command, const std::vector<Option>& options,
                                       const Arguments& parsed) {
  // Tested before help, so a command line that has an error and also asks for help ends with
  // kBadCommandLine, not with the help and kSuccess.
  if (!parsed.error.empty()) return UsageError(command, parsed.error);
  if (!parsed.help) return std::nullopt;
  std::printf("Usage: %s\nOptions:\n%s", command.usage, OptionsHelp(options).c_str());
  return kSuccess;
}

// Hands back the status it is given, so a caller can report and leave in one statement: return
// Fail(command, message).
Status Fail(const Command& command, const std::string& message, Status status) {
  // Comes first so that the message does not land on the same row as a progress line still on the
  // terminal.
  ClearProgress();
  // The message is an argument and not the format, because it may quote what the user typed: a
  // "%s" in a file name is printed as it stands.
  std::fprintf(stderr, "zerone-maker %s: %s\n", command.name, message.c_str());
  return status;
}

// Has a side effect: it flushes what was printed so far. Printed text waits in a buffer, so with
// output sent to a full device printf can succeed and the loss shows only at the flush. When
// nothing is waiting the flush has nothing to fail on, which is why the second question is asked
// as well; it is skipped if the flush already failed.
bool OutputLost() {
  return common::FlushStandardOutput() != 0 || common::StandardOutputRefuses() != 0;
}

// Always ends in kBadCommandLine, 2. For count given neither a side nor a board, it prints
// "zerone-maker count: give either --side S or one BOARD", then "See 'zerone-maker count --help'."
Status UsageError(const Command& command, const std::string& message) {
  Fail(command, message, kBadCommandLine);
  std::fprintf(stderr, "See 'zerone-maker %s --help'.\n", command.name);
  return kBadCommandLine;
}

}  // namespace maker
