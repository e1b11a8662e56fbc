#!/usr/bin/env bash
# Sets up, configures and builds the optimised release program, then plays: `scripts/play.sh` with
# any of `velmora play`'s options (`scripts/play.sh --help` lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
# Quiet when the build succeeds, so that the game's own output is what the player sees.
if ! build_log=$(cmake --build --preset release --target velmora 2>&1); then
    echo "$build_log" >&2
    exit 1
fi
exec build/release/app/velmora play "$@"
