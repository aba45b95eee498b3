#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those
# that are missing, so a second run costs a second.
set -euo pipefail

pacotes=(
    g++ cmake ninja-build                  # the build
    clang-14 libclang-rt-14-dev            # second compiler, sanitizers, fuzzing
    libgtest-dev libbenchmark-dev          # tests and benchmarks
    qt6-base-dev fonts-dejavu-core         # the window, and a font for offscreen tests
    nlohmann-json3-dev                     # the command-line tool's JSON
)

faltam=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
[ ${#faltam[@]} -eq 0 ] && exit 0

echo "setup: installing ${faltam[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${faltam[@]}" >/dev/null
