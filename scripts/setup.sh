#!/usr/bin/env bash
# Installs the Debian packages that building and testing Velmora need. Quiet and quick when they
# are all present; prints the exact command to run when it cannot install them itself.
set -euo pipefail

# One group a line, each what one part of the build uses; a part that needs more adds its own group.
# The build tools and the libraries that the engine, the game and the program are built on:
packages=(cmake ninja-build g++ libglm-dev nlohmann-json3-dev libsqlite3-dev libfmt-dev libcli11-dev)
# The tests and the benchmarks:
packages+=(libgtest-dev libgmock-dev libbenchmark-dev)
# The formatter that every change is formatted with (.clang-format):
packages+=(clang-format)
# velmora map's drawing (cairo, found with pkg-config) and the font it writes with:
packages+=(pkg-config libcairo2-dev fonts-dejavu-core)
# The fuzz targets (scripts/fuzz.sh, and a short run of each in the test command): clang and libFuzzer.
packages+=(clang-14 libclang-rt-14-dev)
# The window front end, and the virtual display its tests and the README's screenshot are drawn on;
# VELMORA_WINDOW=0 leaves them out, and the build then makes the headless program only.
if [[ "${VELMORA_WINDOW:-1}" != 0 ]]; then
    packages+=(libsdl2-dev libgl-dev libstb-dev zlib1g-dev xvfb xauth)
fi
# The page for the browser (scripts/web.sh) and its tests in headless Chromium, driven by
# playwright-core from the npm registry at the version tests/web/package-lock.json pins;
# VELMORA_WEB=0 leaves them out, and the test command then skips the browser tests.
if [[ "${VELMORA_WEB:-1}" != 0 ]]; then
    packages+=(emscripten libstb-dev fonts-dejavu-core chromium nodejs)
    # Node.js from elsewhere than Debian brings its own npm; Debian's comes as a package of its own,
    # and the npm packages then install on the next run.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    browser_tests="$(dirname "$0")/../tests/web"
    if [[ ! -d "$browser_tests/node_modules/playwright-core" ]] && command -v npm >/dev/null 2>&1; then
        npm ci --prefix "$browser_tests" --no-audit --no-fund >/tmp/velmora-npm.log 2>&1 || {
            echo "Installing the browser tests' npm packages failed; see /tmp/velmora-npm.log" >&2
            exit 1
        }
    fi
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

install_command="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        install_command="sudo ${install_command//&& apt-get/&& sudo apt-get}"
    else
        echo "Velmora needs these packages: ${missing[*]}" >&2
        echo "Run as root:  $install_command" >&2
        exit 1
    fi
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
eval "$install_command" >/tmp/velmora-setup.log 2>&1 || {
    echo "Package installation failed; see /tmp/velmora-setup.log" >&2
    exit 1
}
