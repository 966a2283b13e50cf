// A command-line option parser for options typed with two dashes: boolean,
// unsigned-integer, text and duration values, "--name=value" or "--name value",
// the last occurrence winning, and reading stopped by "--" or by the first
// argument that is not an option.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "zerone/duration.h"

namespace tool {

struct Flag {
  std::string name;         // as typed, with both dashes: "--vl"
  std::string description;  // the help text
  std::variant<bool*, std::uint32_t*, std::string*, zerone::Duration*> value;  // where the value goes
};

struct ParseOutcome {
  enum class Kind { Ok, Help, Error };
  Kind kind = Kind::Ok;
  std::string message;  // for Error: the line that names the fault
};

// Reads args (the command line without the program name) into the flags.
ParseOutcome ParseFlags(const std::vector<Flag>& flags, const std::vector<std::string>& args);

// "Usage of <program>:", an empty line, then one line per flag in name order,
// showing defaults other than empty, "0" and "false". Describes the flags'
// current values, so call it before parsing.
std::string HelpText(const std::vector<Flag>& flags, const std::string& program);

}  // namespace tool
