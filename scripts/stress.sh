#!/usr/bin/env bash
# On demand, not in CI: the tool run over and over where threads meet, in the
# release build and under ThreadSanitizer: 1000 consecutive `--new 8
# --workers 8`, and searches at --x-sl 1 to 6 on boards with many
# solutions (the engine, the traced search with --vl 2, and searches cut
# short by a time limit, which exit while their tasks still run).
# Every run must end with its expected status, within the time allowed,
# without a sanitizer report. Prints one line per scenario and fails on any
# bad run, whose standard error is kept in build-stress/.
# Usage: scripts/stress.sh [runs of --new, default 1000] [runs per search, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
newRuns=${1:-1000}
searchRuns=${2:-20}
jobs=$(nproc)

bash scripts/build.sh >/dev/null
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERONE_SANITIZE=thread >/dev/null
cmake --build build-tsan -j"$jobs" --target zerone_tool >/dev/null
rm -rf build-stress
mkdir -p build-stress

empty() { printf '%*s' "$(($1 * $1))" '' | tr ' ' '.'; }
E6=$(empty 6)
E12=$(empty 12)
# Side 10, a few givens: one search finds a solution among very many.
SPARSE10=1.........$(empty 9 | cut -c1-80)0.........

failures=0
printf '%-5s %-42s %6s %6s %6s %10s %10s\n' build scenario runs bad hangs "median ms" "max ms"

# scenario build label runs expected-statuses (a pattern: "3", "0|2|3")
# expected-log-text (or "") args...
scenario() {
  local build=$1 label=$2 runs=$3 expected=$4 text=$5
  shift 5
  local binary=$build/bin/zerone bad=0 hangs=0 times=() k name
  name=build-stress/bad-$build-$(echo "$label" | tr -c 'a-zA-Z0-9' '-')
  for ((k = 0; k < runs; k++)); do
    local err=build-stress/last.err start end status=0
    start=$(date +%s%N)
    TSAN_OPTIONS="halt_on_error=1 exitcode=66" timeout 300 "$binary" "$@" >/dev/null 2>"$err" || status=$?
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
    if ((status == 124)); then
      hangs=$((hangs + 1))
    fi
    if [[ ! $status =~ ^($expected)$ ]] || grep -q 'Sanitizer\|runtime error' "$err" ||
      { [ -n "$text" ] && ! grep -q -- "$text" "$err"; }; then
      bad=$((bad + 1))
      cp "$err" "$name-$k.err"
      echo "status $status" >>"$name-$k.err"
    fi
  done
  local sorted
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  printf '%-5s %-42s %6d %6d %6d %10d %10d\n' "${build#build-}" "$label" "$runs" "$bad" "$hangs" \
    "$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")" "$(echo "$sorted" | tail -n 1)"
  failures=$((failures + bad))
}

for build in build build-tsan; do
  scenario "$build" "--new 8 --workers 8" "$newRuns" 0 "" --new 8 --workers 8
  for sl in 1 2 3 4 5 6; do
    scenario "$build" "6x6 empty --all --x-sl $sl" "$searchRuns" 3 "4140 solution(s) found." --board "$E6" --all --x-sl "$sl"
    scenario "$build" "6x6 empty --all --x-sl $sl --vl 2" "$searchRuns" 3 "4140 solution(s) found." \
      --board "$E6" --all --x-sl "$sl" --vl 2
    scenario "$build" "10x10 sparse --x-sl $sl" "$searchRuns" 0 "" --board "$SPARSE10" --x-sl "$sl"
    # Cut short: none, one or several solutions found by then.
    scenario "$build" "12x12 empty --all --x-sl $sl, 20ms" "$searchRuns" "0|2|3" "solution(s) found." \
      --board "$E12" --all --x-sl "$sl" --x-timeout 20ms
    scenario "$build" "12x12 empty --all --x-sl $sl, 20ms --vl 2" "$searchRuns" "0|2|3" "timeout" \
      --board "$E12" --all --x-sl "$sl" --x-timeout 20ms --vl 2
  done
done

if ((failures)); then
  echo "$failures bad run(s); their standard error is in build-stress/"
  exit 1
fi
