#!/usr/bin/env bash
# Installs what building the programs needs and is missing, builds the
# release build of both programs and opens the window.
set -euo pipefail
cd "$(dirname "$0")"

# Without a graphical session the window cannot open: said before the build,
# which still makes deadlock-cli and deadlock --relatorio; the window then
# says it again and ends with status 1.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: não há sessão gráfica (DISPLAY ou WAYLAND_DISPLAY); use deadlock-cli ou deadlock --relatorio" >&2
fi
echo "run.sh: checking the Debian packages that building needs"
scripts/setup.sh programs
echo "run.sh: configuring the release build (cmake --preset release)"
cmake --preset release >/dev/null
echo "run.sh: building deadlock and deadlock-cli into build/release"
cmake --build --preset release
echo "run.sh: opening the window (build/release/janela/deadlock)"
exec build/release/janela/deadlock
