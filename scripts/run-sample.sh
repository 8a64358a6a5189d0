#!/usr/bin/env bash
# Installs what is needed, builds, and runs the hello sample headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
./build/bin/tidewell build/packages/hello --frames 120 --fixed-dt 0.016 --data-dir build/data --dump-tree
