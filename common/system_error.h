// Failed file operations, named the way users read them in messages:
// "write /dev/stdout: no space left on device".
#pragma once

#include <string>

namespace common {

// The operation, the file and the cause's text (strerror, first letter lowercased).
std::string SystemError(const std::string& operation, const std::string& file, int errnum);

}  // namespace common
