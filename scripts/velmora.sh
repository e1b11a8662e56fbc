#!/usr/bin/env bash
# The velmora program, by its name, with any subcommand: `scripts/velmora.sh play --headless`,
# `scripts/velmora.sh check`, `scripts/velmora.sh --help`. Builds the optimised release program first
# when it is missing or older than its sources (the first time, it installs the packages too).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release velmora
exec "$root/build/release/app/velmora" "$@"
