// Double-quoted text with special characters escaped, for messages that name
// a value ("invalid value \"5\" for flag --x-timeout: ...").
#pragma once

#include <string>
#include <string_view>

namespace zerone {

// Printable ASCII and valid multi-byte UTF-8 stay as they are; quotes and
// backslashes get a backslash; control characters become \n, \t, ... or \xNN;
// bytes that are not valid UTF-8 become \xNN.
std::string Quote(std::string_view text);

}  // namespace zerone
