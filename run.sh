#!/usr/bin/env bash
# Installs what is missing, builds and opens the window.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh
cmake --preset dev
cmake --build --preset dev
exec build/dev/janela/deadlock
