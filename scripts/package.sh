#!/usr/bin/env bash
# Builds the Debian package velmora_<version>_<architecture>.deb into the top folder, installing what is
# missing first; then `apt install ./velmora_*.deb` installs Velmora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --package-tools

rm -rf build/package
(cd build && cpack -G DEB -B package) > build/package.log 2>&1 || { tail -n 40 build/package.log; exit 1; }
rm -f velmora_*.deb
mv build/package/velmora_*.deb .
echo "Built $(ls velmora_*.deb)"
