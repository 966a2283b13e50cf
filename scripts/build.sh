#!/usr/bin/env bash
# Installs what is missing and builds zerone in release mode into build/,
# the web player into build/web/.
# Usage: scripts/build.sh [extra cmake options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZERONE_WEB_DIR="$PWD/build/web" "$@" >/dev/null
cmake --build build -j"$(nproc)"
# The web player and its module, through emscripten, into build/web/
# (Debian's emscripten finds its own Node.js modules there, whichever
# Node.js runs it).
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release -DZERONE_WEB_OUT="$PWD/build/web" >/dev/null
cmake --build build/wasm -j"$(nproc)"
