#!/usr/bin/env bash
# Remakes the README's pictures in docs/, all from one run of the first level that the autopilot
# steers at skill 0.25 (seed 1), as `velmora play --window --frames` draws it from a fresh data
# directory, on a virtual display with software OpenGL so that they come out the same on every
# machine:
#   screenshot.png  seven seconds in, as she starts to steer
#   hit.png         just after she runs into a barrier
#   podium.png      the podium show past the finish
#   win.png         the win screen
# `scripts/screenshot.sh DIR` writes them to DIR instead; VELMORA=PROGRAM picks the program (by
# default the release program, built first if needed). A test compares the committed pictures with
# what this makes. The frames follow the run's events: after a change to the first level, find them
# again in the events of `velmora play --headless --json --skill 0.25 --seed 1 --levels 1` (60
# frames a second from the level's start).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$root/docs}
if [[ -z ${VELMORA:-} ]]; then
    bash "$root/scripts/build.sh" release velmora
    VELMORA=$root/build/release/app/velmora
fi
command -v xvfb-run >/dev/null || {
    echo "velmora: the screenshot needs xvfb-run (bash scripts/setup.sh installs it)" >&2
    exit 1
}
mkdir -p "$folder"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1400x24" \
    "$VELMORA" play --window --skill 0.25 --seed 1 --levels 1 --frames 3181 \
    --picture "420:$folder/screenshot.png" --picture "2002:$folder/hit.png" \
    --picture "2900:$folder/podium.png" --picture "3181:$folder/win.png" \
    --content "$root/content" --data-dir "$data" >/dev/null
