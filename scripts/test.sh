#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
BUILD_DIR=${TW_BUILD_DIR:-build}
cd "$BUILD_DIR"
ctest --output-on-failure -j "${TW_JOBS:-$(nproc)}" --timeout 300
