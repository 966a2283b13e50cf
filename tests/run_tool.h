// Runs the built zerone and zerone-maker binaries and captures what they write.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status, or -1 when killed by a signal
};

// Runs the binary with args (argv[0] is "zerone"), giving up after
// timeoutSeconds by killing it. With outputFile, standard output goes to that
// file (as "/dev/full") and `out` stays empty.
ToolRun RunTool(const std::vector<std::string>& args, int timeoutSeconds = 120, const std::string& outputFile = "");

// Runs the built zerone-maker with args, its standard input read from `input`.
ToolRun RunMaker(const std::vector<std::string>& args, const std::string& input = "");

// Runs a program, its standard input from inputFile; as RunTool otherwise.
ToolRun RunProgram(const std::string& binary, const std::vector<std::string>& args, const std::string& inputFile,
                   int timeoutSeconds, const std::string& outputFile);

// Whether the line starts with the logger's "YYYY/MM/DD HH:MM:SS " prefix.
bool HasLogPrefix(const std::string& line);

// Standard error without the logger's "YYYY/MM/DD HH:MM:SS " prefixes, which
// it checks on every line that has one. Lines without it are kept as they are.
std::string StripLogPrefixes(const std::string& err);
