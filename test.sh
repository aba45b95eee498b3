#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the normal
# build, then the sanitizer build and a short fuzzing round, then the
# Debian package and the checks of what it ships.
set -euo pipefail
cd "$(dirname "$0")"

echo "test.sh: checking the Debian packages that building and testing need"
scripts/setup.sh test
echo "test.sh: configuring the dev build (cmake --preset dev)"
cmake --preset dev >/dev/null
echo "test.sh: building the programs and their tests into build/dev"
cmake --build --preset dev
echo "test.sh: running the unit and window tests"
ctest --preset dev -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
scripts/robustez.sh
packaging/check.sh
echo "test.sh: everything passed: the tests, the sanitizer build, the fuzzing round and the package checks"
