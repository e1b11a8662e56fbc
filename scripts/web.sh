#!/usr/bin/env bash
# The page for the browser: the game built to WebAssembly with Debian's emscripten (the `web`
# preset), in build/web/app/web: index.html, index.js, index.wasm and index.data, which any static
# file server serves.
#   bash scripts/web.sh                 builds the page
#   bash scripts/web.sh serve [PORT]    builds it and serves it on this machine (default port 8080)
#   bash scripts/web.sh test            builds it and runs the browser tests in headless Chromium
#   bash scripts/web.sh bench           builds it and measures level 1's frames per second there
#   bash scripts/web.sh screenshot FILE builds it and writes a PNG of it playing level 1
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-build}
bash scripts/setup.sh

build_page() {
    bash scripts/build.sh web
}

case "$command" in
build)
    build_page
    echo "The page is in build/web/app/web (serve it with: bash scripts/web.sh serve)"
    ;;
serve)
    build_page
    exec node scripts/web-server.mjs build/web/app/web "${2:-8080}"
    ;;
test | bench | screenshot)
    build_page
    if [[ ! -d tests/web/node_modules/playwright-core ]]; then
        echo "The browser tests need their npm packages: run bash scripts/setup.sh (with npm present)" >&2
        exit 1
    fi
    case "$command" in
    test) exec node --test tests/web/ ;;
    bench) exec node bench/web/FrameRate.mjs ;;
    screenshot) exec node tests/web/screenshot.mjs "${2:?usage: bash scripts/web.sh screenshot FILE}" ;;
    esac
    ;;
*)
    echo "usage: bash scripts/web.sh [build | serve [PORT] | test | bench | screenshot FILE]" >&2
    exit 2
    ;;
esac
