/*
 * Finds the running program's folder through Linux's /proc link to its executable, or nothing when
 * the link cannot be read.
 */
#include "maker/program_folder.h"

#include <system_error>

namespace maker {

std::optional<std::filesystem::path> ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return program.parent_path();
}

}  // namespace maker
