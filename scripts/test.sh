#!/usr/bin/env bash
# Set-up, release build and every test through CTest; then the whole suite
# again under AddressSanitizer with UndefinedBehaviorSanitizer, the
# concurrent parts under ThreadSanitizer, and each fuzz target for 30 seconds.
# `--quick` stops after the release run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"
# The installed package, as a library user builds against it, and the
# Debian packages.
bash scripts/check_install.sh
bash scripts/package.sh
[ "${1:-}" = "--quick" ] && exit 0

sanitized() {  # build directory, sanitizers
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERONE_SANITIZE="$2" >/dev/null
  cmake --build "$1" -j"$jobs" >/dev/null
}

sanitized build-asan address,undefined
# The large puzzles' checks spend their time in the external SAT solver;
# their code paths run here at small sides. The documentation's examples
# run the same code as the tests here do.
ctest --test-dir build-asan --output-on-failure -j"$jobs" -E 'LargePuzzles|DocExamples'

# Searches, builders, the logger, the tool exiting while they still run,
# zerone-maker's batches and grid counts on several threads, and
# the tool's watched standard output.
# (The engine's long comparison with the traced search runs above; its
# threads are exercised here by the engine's parallel tests.)
sanitized build-tsan thread
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" \
  -R 'TrySolveRecurse|CancelScope|Engine\.(Parallel|TimeLimit|Collection|Counts)|FirstSearchLanes|Portfolio|ReduceBoard|NewRandomZerone|newRandomZerone|Log\.|NewMode|AllMode|SearchMode|OutputFault|MakerBatch|MakerOutput|GridCount\.Shards|FirstSearch\.MostlyEmpty' \
  -E 'NewMode\.EveryPuzzleHasExactlyOneSolution|MakerOutput\.TheProgressLineNeverRunsIntoResults'
  # (the first's brute-force check, in the test itself, crawls here; the
  # second's whole count of side 10 on a terminal takes minutes here, and
  # its threads run above in GridCount.Shards)

# Board text, argument lists, durations, PDF rendering and catalogue lines,
# from the corpus in fuzz/corpus/ (past findings included).
bash scripts/fuzz.sh 30
