#!/usr/bin/env bash
# Renders the real window after the worked example into docs/janela.png,
# offscreen, so the picture in the README stays true to the program.
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default: the dev preset's)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ge 1 ]; then
    build=$1
else
    build=build/dev
    cmake --preset dev >/dev/null
fi
cmake --build "$build" --target janela_screenshot
mkdir -p docs
# A screen the whole window fits on (the platform's own is 800 x 600).
QT_QPA_PLATFORM=offscreen:configfile=tests/janela/telas/grande.json "$build/tests/janela/janela_screenshot" docs/janela.png
echo "wrote docs/janela.png"
