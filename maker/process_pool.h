// Work spread over child processes, each with its own copy of the
// program: for libraries not made to be called from several threads at
// once (cairo and fontconfig keep caches of their own).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace maker {

// Runs task(k) for every k from 0 to count - 1, task k in process
// k % processes (no child at all for one). A task returns its failure in
// words, or nothing; the first failure stops the other processes after the
// task each is on, and is returned. `done` is called here after each task
// that succeeded. Every child has ended when this returns.
std::string RunInProcesses(std::size_t count, unsigned processes, const std::function<std::string(std::size_t)>& task,
                           const std::function<void()>& done);

}  // namespace maker
