// The folder of the running program, whatever the current directory or
// the name it was called by: the files installed with it are found from
// there, in the build tree as in the packages.
#pragma once

#include <filesystem>
#include <optional>

namespace maker {

std::optional<std::filesystem::path> ProgramFolder();

}  // namespace maker
