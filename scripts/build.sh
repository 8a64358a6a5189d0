#!/usr/bin/env bash
# Configures and builds the Tidewell client into build/ (or $TW_BUILD_DIR).
# Extra arguments are passed to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${TW_BUILD_DIR:-build}
JOBS=${TW_JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
ninja -C "$BUILD_DIR" -j "$JOBS"
