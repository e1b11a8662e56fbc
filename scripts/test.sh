#!/usr/bin/env bash
# Sets up, configures, builds and runs every test in the sanitized debug build, then plays one level
# with the README's play command, headless, and checks that it ends well, then the page's tests in
# the browser, then each fuzz target for a few seconds on its seed corpus, so that a reader that a
# regression breaks is caught.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh dev
echo "velmora: running the tests..."
ctest --preset dev "$@"

echo "README play command, headless, one level:"
data_dir=$(mktemp -d)
trap 'rm -rf "$data_dir"' EXIT
output=$(bash scripts/play.sh --headless --levels 1 --data-dir "$data_dir")
echo "$output"
grep -q '^level 1 (Level1) ends after' <<<"$output" || {
    echo "the play command did not end level 1" >&2
    exit 1
}

# The page in headless Chromium (scripts/setup.sh installs what it needs unless VELMORA_WEB=0).
if [[ "${VELMORA_WEB:-1}" != 0 ]]; then
    echo "The page in headless Chromium:"
    bash scripts/web.sh test
else
    echo "Browser tests skipped (VELMORA_WEB=0)"
fi

echo "Fuzz targets, a few seconds each:"
bash scripts/fuzz.sh all "${VELMORA_FUZZ_SECONDS:-5}"
