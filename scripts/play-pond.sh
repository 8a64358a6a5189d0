#!/usr/bin/env bash
# Plays one headless round of the pond sample: starts tidewell-devserver on a free loopback port,
# runs the bot tools/bots/pond_round.lua against it (fixed step, fixed seed) and stops the server.
# The exit status is 0 only when the bot played the whole round and every check held.
#
#   bash scripts/play-pond.sh [BUILD_DIR] [more tidewell options, e.g. --dump-tree]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
shift $(( $# > 0 ? 1 : 0 ))
PLAYER=$BUILD_DIR/bin/tidewell
SERVER=$BUILD_DIR/bin/tidewell-devserver
PACKAGE=$BUILD_DIR/packages/pond

WORK=$(mktemp -d "${TMPDIR:-/tmp}/tidewell-pond.XXXXXX")
SERVER_PID=
cleanup() {
    if [[ -n $SERVER_PID ]]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

"$SERVER" --port 0 > "$WORK/server.log" 2>&1 &
SERVER_PID=$!
PORT=
for _ in $(seq 100); do
    PORT=$(sed -n 's/^tidewell-devserver listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$WORK/server.log")
    [[ -n $PORT ]] && break
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.05
done
if [[ -z $PORT ]]; then
    echo "play-pond: the dev server did not start:" >&2
    cat "$WORK/server.log" >&2
    exit 1
fi
echo "play-pond: tidewell-devserver on 127.0.0.1:$PORT"

status=0
POND_SERVER_PORT=$PORT "$PLAYER" "$PACKAGE" --fixed-dt 0.02 --seed 7 --data-dir "$WORK/data" \
    --lua tools/bots/pond_round.lua "$@" > "$WORK/out.txt" 2> "$WORK/err.txt" || status=$?
grep -v '^CLOG' "$WORK/err.txt" >&2 || true
cat "$WORK/out.txt"
if [[ $status -ne 0 ]] || ! grep -q '^pond bot: round played' "$WORK/out.txt" "$WORK/err.txt"; then
    echo "play-pond: the round failed (status $status); the player's log:" >&2
    cat "$WORK/err.txt" >&2
    exit $(( status == 0 ? 1 : status ))
fi
