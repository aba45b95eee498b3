#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the normal
# build, then the sanitizer build and a short fuzzing round, then the
# Debian package and the checks of what it ships.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh test
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
scripts/robustez.sh
packaging/check.sh
echo "test.sh: everything passed: the tests, the sanitizer build, the fuzzing round and the package checks"
