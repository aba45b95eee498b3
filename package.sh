#!/usr/bin/env bash
# Installs what is missing, then makes the Debian package from the release
# build: build/package/deadlock_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")"

echo "package.sh: checking the Debian packages that building and packaging need"
scripts/setup.sh package
echo "package.sh: building the release programs and packaging them (cmake --workflow --preset package)"
cmake --workflow --preset package
