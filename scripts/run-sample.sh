#!/usr/bin/env bash
# Installs what is needed, builds, and plays one headless round of the pond sample: a bot logs in
# against a local tidewell-devserver, scrolls the ranking, switches the language, fishes until the
# timer ends and checks the score in the lobby; the round's result and the scene tree at the end
# (the pond with its fish) are printed. See scripts/play-pond.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
bash scripts/play-pond.sh build --dump-tree
