#!/usr/bin/env bash
# Installs the Debian packages zerone needs to build, test, package and
# benchmark, then checks that every program the scripts and tests call is
# there. Idempotent: when everything is present it installs nothing and
# touches no network.
set -euo pipefail

packages=(
  cmake g++ make             # toolchain
  libgtest-dev               # unit and end-to-end tests
  libbenchmark-dev           # bench/ programs
  libhpdf-dev                # PDF rendering
  nlohmann-json3-dev         # reading catalogues (JSON lines)
  libcadical-dev             # CaDiCaL in process, beside the learning search in bench/
  qpdf poppler-utils         # PDF checks in the tests,
  ghostscript                # and every page's marks measured (its bbox device)
  hyperfine time             # whole-command timings and peak memory in bench/
  cadical python3-pycosat    # a SAT solver: checks large puzzles in the tests, runs beside zerone in bench/; the CNF writer's solver
  sgt-puzzles                # Unruly, the generator beside zerone in bench/build_table.sh
  clang libclang-rt-14-dev   # libFuzzer, for the fuzz targets in fuzz/
  man-db                     # reads the installed manual page in scripts/check_install.sh
  pkg-config bash-completion # builds against zerone.pc, completes the tool's options, in scripts/check_install.sh
  dpkg-dev file              # the Debian packages' run-time dependencies: cpack runs dpkg-shlibdeps, which needs file
  parallel                   # GNU parallel: zerone-maker's shards run side by side in the tests
  fonts-dejavu-core          # the font zerone-maker embeds in its books
  libcairo2-dev              # zerone-maker draw: each puzzle as SVG or PNG,
  libpng-dev libfontconfig-dev  # grey PNGs written, the font caches freed
  emscripten                 # the library in WebAssembly, for the web player
  chromium                   # the web player's tests, in a headless browser
  python3-dev python3-pybind11  # the Python module
  python3-pytest python3-venv   # its tests, and pip installing it into a scratch environment,
  python3-numpy python3-mypy    # boards as arrays, and the stubs checked against the code,
  python3-setuptools python3-wheel  # offline, with Debian's build tools
)
# Node.js runs the web player's test driver (and emscripten); a machine
# with a Node.js of its own keeps it.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

# Programs called by the scripts, by the tests and behind their backs (cpack
# calls file and dpkg-shlibdeps): a package that stops providing one, or a
# package missing from the list above, shows here rather than halfway
# through the tests.
programs=(
  cmake ctest cpack make g++ gzip
  qpdf pdftotext pdfinfo pdftoppm pdffonts gs cadical python3 hyperfine /usr/bin/time /usr/games/sgt-unruly
  clang clang++ man pkg-config
  dpkg-deb dpkg-shlibdeps file parallel
  emcc chromium node npm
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

# The browser tests' driver and accessibility checker from the npm
# registry, at the versions the lockfile locks; nothing is fetched once
# they are there.
web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
stale=$(node -e "
  const lock = require('$web_tests/package-lock.json').packages;
  for (const name of ['playwright-core', 'axe-core']) {
    let installed = null;
    try { installed = require('$web_tests/node_modules/' + name + '/package.json').version; } catch {}
    if (installed !== lock['node_modules/' + name].version) console.log(name);
  }")
if [ -n "$stale" ]; then
  echo "Installing" $stale "for the web player's tests"
  npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error >/dev/null
fi

absent=()
for p in "${programs[@]}"; do
  command -v "$p" >/dev/null || absent+=("$p")
done
# Debian's module serves Debian's interpreter, whatever else is first on the PATH.
/usr/bin/python3 -c 'import pycosat' 2>/dev/null || absent+=("pycosat for /usr/bin/python3")
for file in /usr/share/bash-completion/bash_completion /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf; do
  [ -f "$file" ] || absent+=("$file")
done
if ((${#absent[@]})); then
  echo "setup: missing after installation: ${absent[*]}" >&2
  exit 1
fi
