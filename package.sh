#!/usr/bin/env bash
# Installs what is missing, then makes the Debian package from the release
# build: build/package/deadlock_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh package
cmake --workflow --preset package
