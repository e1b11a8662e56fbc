#!/usr/bin/env bash
# Remakes the README's picture, docs/screenshot.png: the first level seven seconds in, as
# `velmora play --window --frames 420` draws it from a fresh data directory, on a virtual display with
# software OpenGL so that it comes out the same on every machine. `scripts/screenshot.sh FILE`
# writes it elsewhere; VELMORA=PROGRAM picks the program (by default the release program, built
# first if needed). A test compares the committed picture with what this makes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
picture=${1:-$root/docs/screenshot.png}
if [[ -z ${VELMORA:-} ]]; then
    bash "$root/scripts/build.sh" release velmora
    VELMORA=$root/build/release/app/velmora
fi
command -v xvfb-run >/dev/null || {
    echo "velmora: the screenshot needs xvfb-run (bash scripts/setup.sh installs it)" >&2
    exit 1
}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1400x24" \
    "$VELMORA" play --window --frames 420 --screenshot "$picture" --content "$root/content" \
    --data-dir "$data" >/dev/null
