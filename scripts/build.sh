#!/usr/bin/env bash
# Builds targets of a preset, saying what it is doing: `scripts/build.sh release velmora` or
# `scripts/build.sh dev` (every target). The first time it installs the packages and configures the
# preset. Silent when everything is up to date; otherwise a line that says what is being built, a
# progress count that redraws in place on a terminal, and the compiler's output only if the build
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
case $preset in
release) what="the release program" ;;
dev) what="the debug build with sanitizers" ;;
web) what="the page for the browser" ;;
fuzz) what="the fuzz targets" ;;
*) what="the $preset build" ;;
esac
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
log=build/$preset-build.log
first=""

if [[ ! -f build/$preset/build.ninja ]]; then
    first=" (the first build takes several minutes)"
    bash scripts/setup.sh
    echo "velmora: configuring $what..." >&2
    mkdir -p build
    cmake --preset "$preset" >"$log" 2>&1 || {
        cat "$log" >&2
        exit 1
    }
fi
step='^\[([0-9]+)/([0-9]+)\] (Building|Linking)'
# Ninja's own "[done/total]" lines: the first that builds something announces the build, and on a
# terminal they become one count that redraws in place.
show_progress() {
    local line announced=""
    while IFS= read -r line; do
        [[ $line =~ $step ]] || continue
        if [[ -z $announced ]]; then
            echo "velmora: building $what$first..." >&2
            announced=yes
        fi
        [[ -t 2 ]] && printf '\r  %s of %s steps' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" >&2
    done
    [[ -n $announced && -t 2 ]] && printf '\r\033[K' >&2
    return 0
}
set +e
cmake --build --preset "$preset" "${targets[@]}" 2>&1 | tee "$log" | show_progress
status=${PIPESTATUS[0]}
set -e
if [[ $status -ne 0 ]]; then
    cat "$log" >&2
    echo "velmora: the build failed (the log is in $log)" >&2
    exit "$status"
fi
if grep -Eq "$step" "$log"; then
    echo "velmora: built $what" >&2
fi
