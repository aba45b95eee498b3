#!/usr/bin/env bash
# Installs what building the programs needs and is missing, builds the
# release build of both programs and opens the window.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh programs
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/janela/deadlock
