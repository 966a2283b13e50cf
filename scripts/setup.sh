#!/usr/bin/env bash
# Installs the Debian packages zerone needs to build, test and benchmark.
# Idempotent: when everything is present it installs nothing and touches no network.
set -euo pipefail

packages=(
  cmake g++ make             # toolchain
  libgtest-dev               # unit and end-to-end tests
  libbenchmark-dev           # bench/ programs
  libhpdf-dev                # PDF rendering
  libcadical-dev             # CaDiCaL in process, beside the learning search in bench/
  qpdf poppler-utils         # PDF checks in the tests
  hyperfine                  # whole-command timings in bench/
  cadical python3-pycosat    # a SAT solver: checks large puzzles in the tests, runs beside zerone in bench/; the CNF writer's solver
  sgt-puzzles                # Unruly, the generator beside zerone in bench/build_table.sh
  clang libclang-rt-14-dev   # libFuzzer, for the fuzz targets in fuzz/
  man-db                     # reads the installed manual page in scripts/check_install.sh
  pkg-config bash-completion # builds against zerone.pc, completes the tool's options, in scripts/check_install.sh
  dpkg-dev                   # the Debian packages' run-time dependencies (dpkg-shlibdeps), scripts/package.sh
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
