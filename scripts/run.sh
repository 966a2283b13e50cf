#!/usr/bin/env bash
# Set-up, release build, then a new 8x8 puzzle: its grid and string form.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
build/bin/zerone --new 8 --out
