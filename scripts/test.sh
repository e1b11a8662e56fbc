#!/usr/bin/env bash
# Sets up, configures, builds and runs every test in the sanitized debug build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
