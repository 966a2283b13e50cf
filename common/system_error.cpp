/*
 * Joins an operation, a file and an errno cause into one message, lower-casing the cause's first
 * letter to follow the colon.
 */
#include "common/system_error.h"

#include <cctype>
#include <cstring>

namespace common {

std::string SystemError(const std::string& operation, const std::string& file, int errnum) {
  std::string cause = std::strerror(errnum);
  if (!cause.empty()) cause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cause[0])));
  return operation + " " + file + ": " + cause;
}

}  // namespace common
