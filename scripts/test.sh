#!/usr/bin/env bash
# Set-up, release build and every test through CTest; then the library,
# its programs and the Python module built by clang and tested again, the
# whole suite under AddressSanitizer with UndefinedBehaviorSanitizer, the
# concurrent parts under ThreadSanitizer, and each fuzz target for 30
# seconds. Warnings are errors in the release and clang builds (GCC warns
# falsely under the sanitizers). `--quick` stops after the release run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The benchmarks build too, so that they keep up with the library.
bash scripts/build.sh -DZERONE_BENCH=ON -DZERONE_WERROR=ON
ctest --test-dir build --output-on-failure -j"$jobs"
# The installed package, as a library user builds against it, and the
# Debian packages.
bash scripts/check_install.sh
bash scripts/package.sh
[ "${1:-}" = "--quick" ] && exit 0

# clang beside GCC: the same sources, the same tests (the web player's are
# the release run's, which clang already builds through emscripten; `site`
# copies that player, found beside the programs as in build/).
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DZERONE_WERROR=ON >/dev/null
cmake --build build-clang -j"$jobs" >/dev/null
ln -sfn "$PWD/build/web" build-clang/web
ctest --test-dir build-clang --output-on-failure -j"$jobs" -E 'Web'

sanitized() {  # build directory, sanitizers
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERONE_SANITIZE="$2" >/dev/null
  cmake --build "$1" -j"$jobs" >/dev/null
}

sanitized build-asan address,undefined
# The documentation's examples run the same code as the tests here do.
ctest --test-dir build-asan --output-on-failure -j"$jobs" -E 'DocExamples'

# What runs on several threads (the tests labelled `threads` in
# tests/CMakeLists.txt): searches, builders, the logger, the programs
# exiting while their threads still run, zerone-maker's batches, grid
# counts and watched output.
sanitized build-tsan thread
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threads

# Board text, argument lists, durations, PDF rendering and catalogue lines,
# from the corpus in fuzz/corpus/ (past findings included).
bash scripts/fuzz.sh 30
