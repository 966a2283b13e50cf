// Writing a file the user named without destroying what the name points at.
// A regular file, or a name that does not exist yet, is replaced whole: the
// bytes go to a temporary file in the same folder, which is then renamed
// over it, so a failure leaves the old file as it was. Anything else is
// written into: a device or a FIFO is opened and written, and a symbolic
// link is followed to its target, which obeys the same rule. Nothing that
// is not a regular file is ever replaced or removed.
#pragma once

#include <string>
#include <string_view>

#include "zerone/error.h"

namespace common {

// Writes `bytes` to `path` as above. The error names `path` as given, with
// the operation and its cause: "open book.pdf: permission denied". With
// `syncNow` false, a new file is not waited for on the disk: the caller
// syncs its folder once the files are all written (SyncFolder).
zerone::Error WriteOutputFile(const std::string& path, std::string_view bytes, bool syncNow = true);

// Waits until the files written into the folder, and its names, are on the disk.
zerone::Error SyncFolder(const std::string& path);

// A folder to write files into: one that exists (not a symbolic link to
// one, nor anything else of that name), or a new one made here. The error
// names the path: "puzzles: not a folder".
zerone::Error OpenOutputFolder(const std::string& path);

// Writes `bytes` to standard output, whole; the error says
// "write standard output: ..." with the cause.
zerone::Error WriteStandardOutput(std::string_view bytes);

}  // namespace common
