#!/usr/bin/env bash
# Renders the icon's PNGs, 48 and 128 px, from deadlock.svg into DIR
# (by default this folder, where they are committed; check.sh renders them
# again into a scratch folder to see that the committed ones are current).
# Usage: packaging/icons.sh [DIR]
set -euo pipefail
destino=$(realpath "${1:-$(dirname "$0")}")
cd "$(dirname "$0")"
for tamanho in 48 128; do
    rsvg-convert --width "$tamanho" --height "$tamanho" deadlock.svg -o "$destino/deadlock-$tamanho.png"
done
