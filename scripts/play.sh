#!/usr/bin/env bash
# Installs what is needed, builds the optimised release program and plays: `scripts/play.sh` with any
# of `velmora play`'s options (`scripts/play.sh --help` lists them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
exec bash "$root/scripts/velmora.sh" play "$@"
