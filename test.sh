#!/usr/bin/env bash
# Builds Velmora (installing what is missing) and runs every test; window tests run offscreen.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --test-tools
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
