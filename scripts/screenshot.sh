#!/usr/bin/env bash
# Renders the real window after the worked example into docs/janela.png,
# the banker's window on the textbook's state into docs/banqueiro_*.png and
# the graph window at its default size into docs/grafo_*.png, offscreen,
# so the pictures in the README stay true to the program.
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default: the dev preset's)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ge 1 ]; then
    build=$1
else
    build=build/dev
    cmake --preset dev >/dev/null
fi
cmake --build "$build" --target janela_screenshot janela_grafo_screenshot janela_banqueiro_screenshot
mkdir -p docs
# A screen the whole window fits on (the platform's own is 800 x 600).
QT_QPA_PLATFORM=offscreen:configfile=tests/janela/telas/grande.json "$build/tests/janela/janela_screenshot" docs/janela.png
echo "wrote docs/janela.png"
banqueiro() {
    QT_QPA_PLATFORM=offscreen:configfile=tests/janela/telas/grande.json \
        "$build/tests/janela/janela_banqueiro_screenshot" "exemplos/$1.json" "$2" "docs/$3.png"
    echo "wrote docs/$3.png"
}
banqueiro banqueiro_livro verificar banqueiro_seguro
banqueiro banqueiro_livro_recusado pedir banqueiro_recusado
grafo() {
    QT_QPA_PLATFORM=offscreen:configfile=tests/janela/telas/grande.json \
        "$build/tests/janela/janela_grafo_screenshot" "exemplos/$1.json" "$2" "docs/$3.png"
    echo "wrote docs/$3.png"
}
grafo cinco_processos_seis_recursos 0 grafo_cinco_processos
grafo tres_processos_deadlock fim grafo_deadlock
grafo ciclo_uma_instancia 0 grafo_ciclo
grafo banqueiro_livro 12 grafo_banqueiro_pedido
grafo banqueiro_livro_recusado fim grafo_banqueiro_recusado
