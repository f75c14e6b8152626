#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a few seconds each, all at once, from its seed
# corpus (copied: the run's finds stay out of the tree). Fails when a target fails.
#   tests/fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1/fuzz
seconds=${2:-4}
work=$(mktemp -d)
export XDG_STATE_HOME="$work/state"  # what the targets log stays out of the home folder
trap 'rm -rf "$work"' EXIT
pids=()
for target in "$bin"/fuzz_*; do
    name=$(basename "$target")
    mkdir -p "$work/$name"
    cp "$here/corpus/$name"/* "$work/$name"/ 2>/dev/null || true
    dict=()
    [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
    "$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=4096 "${dict[@]}" \
        -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1 &
    pids+=("$!:$name")
done
failed=0
total=0
for entry in "${pids[@]}"; do
    pid=${entry%%:*}
    name=${entry#*:}
    if wait "$pid"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo 0)
        total=$((total + runs))
        echo "fuzz $name: $runs runs, no fault"
    else
        failed=1
        echo "fuzz $name: FAULT"
        tail -40 "$work/$name.log"
        cp "$work/$name"-* "$1/" 2>/dev/null || true  # the failing input, beside the build
    fi
done
echo "fuzz: $total runs in all"
exit $failed
