#!/usr/bin/env bash
# Configures and builds the Tidewell client into build/ (or $TW_BUILD_DIR).
# Extra arguments are passed to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${TW_BUILD_DIR:-build}
# Let ccache reuse objects across clones of the project in other folders.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
JOBS=${TW_JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
ninja -C "$BUILD_DIR" -j "$JOBS"
