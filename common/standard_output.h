// Standard output, watched: every failed write is remembered, so that a
// program can tell, as soon as it prints and again at exit, whether what it
// printed arrived whole, and why not.
#pragma once

namespace common {

// Puts standard output behind a stream that records write failures. Call it
// once, first thing, before anything is printed.
void WatchStandardOutput();

// Flushes standard output; the cause (an errno value) of the first write that
// failed so far, or 0 when everything printed was written.
int FlushStandardOutput();

// Flushes standard output as a program ends: when the reader of its pipe
// went away (`zerone --all | head`), ends the process by SIGPIPE, quietly,
// as the signal ends other programs, even when it was ignored; otherwise
// the cause of the first write that failed, or 0.
int FinishStandardOutput();

// Whether standard output can still take what will be printed, asked before
// long work that prints at its end: the cause (an errno value) when a write
// would fail at once (a full device such as /dev/full refuses even an empty
// write) or the reader of its pipe is gone (EPIPE); 0 otherwise. Nothing is
// written. A refusal is remembered as a failed write.
int StandardOutputRefuses();

// Whether standard output failed or refuses, as above, asked of the system
// at most ten times a second: for callers that ask often, on many threads
// at once (the abandon of a long count).
bool StandardOutputLost();

}  // namespace common
