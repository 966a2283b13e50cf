#!/usr/bin/env bash
# Installs the release build into a temporary prefix, then builds and runs
# the example program against the installed package only, with CMake and
# with pkg-config, reads the manual page from there and completes the tool's
# options, as a user of the library and the tool would.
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

# Without CMake: the compiler and pkg-config alone, the version from the headers.
export PKG_CONFIG_PATH="$prefix/usr/lib/pkgconfig"
g++ -std=c++20 examples/count_and_build.cpp $(pkg-config --cflags --libs zerone) -o "$prefix/by_pkg_config"
[ "$("$prefix/by_pkg_config" 0101101001101001 | head -n 1)" = "one solution" ]
cat >"$prefix/version.cpp" <<'CPP'
#include <zerone/version.h>
#include <cstdio>
int main() {
  std::printf("%d.%d.%d %s\n", ZERONE_VERSION_MAJOR, ZERONE_VERSION_MINOR, ZERONE_VERSION_PATCH, ZERONE_VERSION);
}
CPP
g++ -std=c++20 "$prefix/version.cpp" $(pkg-config --cflags zerone) -o "$prefix/version"
version=$(sed -n 's/^project(zerone VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$("$prefix/version")" = "$version $version" ]
[ "$(pkg-config --modversion zerone)" = "$version" ]

"$prefix/usr/bin/zerone" --board 1.0...........10 >/dev/null
MANWIDTH=80 man -l "$prefix/usr/share/man/man1/zerone.1.gz" | grep -q 'EXIT STATUS'
"$prefix/usr/bin/zerone-maker" grade --scale >/dev/null
# The site takes the player installed beside the program.
"$prefix/usr/bin/zerone-maker" make --side 6 --grade easy --count 2 --json |
  "$prefix/usr/bin/zerone-maker" site --out "$prefix/site"
cmp "$prefix/site/zerone.js" "$prefix/usr/share/zerone/web/zerone.js"
MANWIDTH=80 man -l "$prefix/usr/share/man/man1/zerone-maker.1.gz" | grep -q '6 guessing'

# The Python module, installed, from anywhere; and built by pip as a wheel
# from a read-only copy of the checkout into a folder outside it, offline,
# then installed into a scratch environment that sees Debian's packages.
[ "$(cd "$prefix" && PYTHONPATH="$prefix/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
  'import zerone; print(zerone.count("1.0...........10"))')" = "10" ]
/usr/bin/python3 -m venv --system-site-packages "$prefix/venv"
mkdir "$prefix/checkout"
tar -C . --exclude='./build*' --exclude=./.git -cf - . | tar -C "$prefix/checkout" -xf -
chmod -R a-w "$prefix/checkout"
touch "$prefix/copied"
"$prefix/venv/bin/pip" wheel --quiet --no-build-isolation --no-index --no-deps -w "$prefix/wheels" "$prefix/checkout" >/dev/null
[ -z "$(find "$prefix/checkout" -newer "$prefix/copied")" ]  # nothing written there, even as root
chmod -R u+w "$prefix/checkout"
"$prefix/venv/bin/pip" install --quiet --no-index "$prefix"/wheels/zerone-*.whl >/dev/null
[ "$(cd "$prefix" && "$prefix/venv/bin/python" -c 'import zerone; print(zerone.solve("1.0...........1."))')" = "1001001111000110" ]

# The shell completes the options, and file names after --to-pdf.
completionsOf() {  # program, function, then the command line given, the last word being completed
  bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" && function=$2 && shift 2 &&
    COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) && COMP_LINE="$*" && COMP_POINT=${#COMP_LINE} &&
    $function && printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix/usr/share/bash-completion/completions/$1" "$2" "${@:3}"
}
completions() { completionsOf zerone _zerone "$@"; }
[ "$(completions zerone --to)" = "--to-pdf" ]
[ "$(completions zerone --x-new | tr '\n' ' ')" = "--x-new-max-ratio --x-new-min-ratio " ]
[ "$(completions zerone --board 1.0 --x-s)" = "--x-sl" ]
[ "$(cd "$prefix" && completions zerone --to-pdf vers | tr '\n' ' ')" = "version version.cpp " ]
[ -z "$(completions zerone --board "")" ]
[ "$(completionsOf zerone-maker _zerone_maker zerone-maker ma)" = "make" ]
[ "$(completionsOf zerone-maker _zerone_maker zerone-maker make --gr)" = "--grade" ]
[ "$(completionsOf zerone-maker _zerone_maker zerone-maker make --grade ex)" = "expert" ]
[ "$(completionsOf zerone-maker _zerone_maker zerone-maker co)" = "count" ]
[ "$(completionsOf zerone-maker _zerone_maker zerone-maker count --sh)" = "--shard" ]
[ "$(completionsOf zerone-maker _zerone_maker zerone-maker site --t)" = "--title" ]

# Internal headers stay with the sources.
[ -f "$prefix/usr/include/zerone/zerone.h" ] && [ ! -e "$prefix/usr/include/zerone/traced_search.h" ]
echo "install check: ok"
