// Standard output, watched: every failed write is remembered, so that the
// tool can tell at exit whether what it printed arrived whole, and why not.
#pragma once

namespace tool {

// Puts standard output behind a stream that records write failures. Call it
// once, first thing, before anything is printed.
void WatchStandardOutput();

// Flushes standard output; the cause (an errno value) of the first write that
// failed so far, or 0 when everything printed was written.
int FlushStandardOutput();

}  // namespace tool
