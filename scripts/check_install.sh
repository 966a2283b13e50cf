#!/usr/bin/env bash
# Installs the release build into a temporary prefix, then builds and runs
# the example program against the installed package only, and reads the
# manual page from there, as a user of the library and the tool would.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install build --prefix "$prefix/usr" >/dev/null
cmake -S examples -B "$prefix/example" -DCMAKE_PREFIX_PATH="$prefix/usr" >/dev/null
cmake --build "$prefix/example" >/dev/null

out=$("$prefix/example/count_and_build" 1.0...........10)
echo "$out"
[ "$(echo "$out" | head -n 1)" = "several solutions" ]
echo "$out" | tail -n 1 | grep -qE '^[01.]{64}$'
[ "$("$prefix/example/count_and_build" 0101101001101001 | head -n 1)" = "one solution" ]

"$prefix/usr/bin/zerone" --board 1.0...........10 >/dev/null
MANWIDTH=80 man -l "$prefix/usr/share/man/man1/zerone.1" | grep -q 'EXIT STATUS'
# Internal headers stay with the sources.
[ -f "$prefix/usr/include/zerone/zerone.h" ] && [ ! -e "$prefix/usr/include/zerone/traced_search.h" ]
echo "install check: ok"
