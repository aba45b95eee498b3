#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: first the normal
# build, then the sanitizer build and a short fuzzing round.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev -j "$(nproc)"
scripts/robustez.sh
