#!/usr/bin/env bash
# Builds the Debian packages from the release build (scripts/build.sh) into
# build/packages/, then checks with dpkg-deb what each holds and declares,
# and runs the tool and a pkg-config build from the unpacked packages.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/packages
rm -rf "$out"
(cd build && cpack -G DEB -B "$PWD/packages" >/dev/null)
rm -rf "$out/_CPack_Packages"

tool=$(ls "$out"/zerone_*.deb)
dev=$(ls "$out"/libzerone-dev_*.deb)
python=$(ls "$out"/python3-zerone_*.deb)
holds() {  # package, paths it must hold
  local listing
  listing=$(dpkg-deb --contents "$1" | awk '{print $NF}')
  shift
  for path in "$@"; do
    grep -qx "./$path" <<<"$listing" || { echo "$path missing" >&2; return 1; }
  done
}
holds "$tool" usr/bin/zerone usr/share/man/man1/zerone.1.gz usr/share/bash-completion/completions/zerone \
  usr/bin/zerone-maker usr/share/man/man1/zerone-maker.1.gz usr/share/bash-completion/completions/zerone-maker \
  usr/lib/zerone/zerone-draw.so
holds "$dev" usr/lib/libzerone.a usr/include/zerone/zerone.h usr/include/zerone/version.h \
  usr/lib/pkgconfig/zerone.pc usr/lib/cmake/zerone/zeroneConfig.cmake
holds "$python" usr/lib/python3/dist-packages/zerone/__init__.py usr/lib/python3/dist-packages/zerone/__init__.pyi
dpkg-deb --contents "$python" | grep 'dist-packages/zerone/_zerone\.cpython-.*\.so$' >/dev/null
dpkg-deb --field "$python" Depends | grep -q 'python3 (>= 3'
# Each package holds its own part only.
! dpkg-deb --contents "$tool" | grep -q 'usr/include' && ! dpkg-deb --contents "$dev" | grep -q 'usr/bin'
# The tool loads libhpdf; the library needs the C++ runtime to link against.
dpkg-deb --field "$tool" Depends | grep -q 'libhpdf'
dpkg-deb --field "$tool" Depends | grep -q 'fonts-dejavu-core'
dpkg-deb --field "$tool" Depends | grep -q 'libcairo2'  # for the drawing library
dpkg-deb --field "$dev" Depends | grep -q 'libstdc++'

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$tool" "$root"
dpkg-deb --extract "$dev" "$root"
[ "$("$root/usr/bin/zerone" --board 0101101001101001 --out | tail -n 1)" = "0101101001101001" ]
[ "$("$root/usr/bin/zerone-maker" grade 0101101001101001)" = "0101101001101001: beginner (level 1 of 6)" ]
"$root/usr/bin/zerone-maker" make --side 6 --grade easy --seed 1 --json |
  "$root/usr/bin/zerone-maker" draw --out "$root/drawn" --format svg --quiet
[ -s "$root/drawn/0001.svg" ]
dpkg-deb --extract "$python" "$root"
[ "$(cd / && PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
  'import zerone; print(zerone.grade("0101101001101001")["grade"])')" = "beginner" ]
export PKG_CONFIG_PATH="$root/usr/lib/pkgconfig"
g++ -std=c++20 examples/count_and_build.cpp $(pkg-config --cflags --libs zerone) -o "$root/app"
[ "$("$root/app" 0101101001101001 | head -n 1)" = "one solution" ]
echo "packages: ok ($(basename "$tool"), $(basename "$dev"), $(basename "$python"))"
