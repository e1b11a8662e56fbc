#!/usr/bin/env bash
# Coverage-guided fuzzing of the readers of outside input: builds the fuzz preset (clang with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs one target, or every target one
# after another, for SECONDS seconds each on its seed corpus from the repository's content.
#   bash scripts/fuzz.sh TARGET|all SECONDS [libFuzzer options...]
# Inputs that reach new code are kept in build/fuzz/corpus/TARGET for the next run; an input that
# crashes, leaks, breaks a sanitizer's rule or takes over 10 s is written to build/fuzz/artifacts/,
# its log is shown, and the script exits with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(json scene data_asset animator build wav input_script)
usage() {
    echo "usage: bash scripts/fuzz.sh TARGET|all SECONDS [libFuzzer options...]" >&2
    echo "targets: ${targets[*]}" >&2
    exit 2
}
[[ $# -ge 2 && $2 =~ ^[0-9]+$ ]] || usage
if [[ $1 == all ]]; then
    chosen=("${targets[@]}")
elif [[ " ${targets[*]} " == *" $1 "* ]]; then
    chosen=("$1")
else
    usage
fi
seconds=$2
shift 2

# The seeds of each target: the repository's own files of the kind it reads.
seeds_of() {
    case "$1" in
    json) echo fuzz/seeds/json content/Scenes content/Templates ;;
    scene) echo content/Scenes content/Templates ;;
    data_asset) echo content/Resources ;;
    animator) echo content/Animators ;;
    build) echo build/fuzz/seeds/build ;;
    wav) echo content/Audio ;;
    input_script) echo fuzz/seeds/input_script ;;
    esac
}

bash scripts/build.sh fuzz

# libFuzzer reads seeds from folders; build.json is the one seed that sits alone.
mkdir -p build/fuzz/corpus build/fuzz/artifacts build/fuzz/logs build/fuzz/seeds/build
cp content/build.json build/fuzz/seeds/build/
for target in "${chosen[@]}"; do
    corpus=build/fuzz/corpus/$target
    log=build/fuzz/logs/$target.log
    mkdir -p "$corpus"
    # shellcheck disable=SC2046 # each seed folder is a word of its own
    if ! build/fuzz/fuzz/fuzz_"$target" "$corpus" $(seeds_of "$target") -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/"$target"- "$@" \
        >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz_$target failed; the input is in build/fuzz/artifacts/, the whole log in $log" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: ${runs:-0} inputs in ${seconds} s, none failed; corpus $(find "$corpus" -type f | wc -l) files"
done
