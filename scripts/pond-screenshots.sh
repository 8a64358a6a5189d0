#!/usr/bin/env bash
# Takes the pond sample's screenshots for docs/: the login, the lobby and a round, each drawn
# offscreen (no display needed) and saved by the player as PNG in docs/images/.
#
#   bash scripts/pond-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tidewell-shots.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p docs/images
for screen in login lobby pond; do
    POND_SCREEN=$screen "$BUILD_DIR/bin/tidewell" "$BUILD_DIR/packages/pond" \
        --audio silent --fixed-dt 0.02 --seed 7 --data-dir "$WORK/data" \
        --lua tools/bots/pond_screens.lua --screenshot "docs/images/pond-$screen.png" > "$WORK/$screen.log" 2>&1 || {
        echo "pond-screenshots: $screen failed:" >&2
        cat "$WORK/$screen.log" >&2
        exit 1
    }
    echo "docs/images/pond-$screen.png"
done
