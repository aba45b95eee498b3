#!/usr/bin/env bash
# Installs what building the programs needs and is missing, builds the
# release build of both programs and opens the window.
set -euo pipefail
cd "$(dirname "$0")"

echo "run.sh: checking the Debian packages that building needs"
scripts/setup.sh programs
echo "run.sh: configuring the release build (cmake --preset release)"
cmake --preset release >/dev/null
echo "run.sh: building deadlock and deadlock-cli into build/release"
cmake --build --preset release
echo "run.sh: opening the window (build/release/janela/deadlock)"
exec build/release/janela/deadlock
