#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZD_BUILD_DIR:-$root/build}
jobs=${ZD_JOBS:-$(nproc)}  # parallel jobs of the checks and tests below
# The tree builds without a warning (-Wall -Wextra): in the test command's build a warning is
# an error, so no change lands with a new one (kept in the build's cache).
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
bash "$root/scripts/build.sh"
# ...and builds with clang too: every unit compiled once more with clang, warnings as errors.
bash "$root/scripts/clang-check.sh" "$build" "$jobs"
# The code style is part of the test: scripts/format.sh applies it.
bash "$root/scripts/format.sh" --check
# The fuzz targets: a clang build of their own, each run for a few seconds (before ctest, whose
# summary closes the output).
fuzz_build=${ZD_FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$fuzz_build" -DZD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz_build" -j "$jobs" >/dev/null
bash "$root/tests/fuzz/run.sh" "$fuzz_build" 4
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A throwaway PostgreSQL cluster for the tests labelled "postgres", stopped in every case.
pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/zd_pg_XXXXXX")
# The tests' temporary folder: each test binary keeps its files in a throwaway folder of its
# own inside it (tests/support/user_settings_sandbox.cpp), so it is empty at the end unless a
# test left something behind.
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/zd-test-run-XXXXXX")
chmod 0711 "$run_tmp"  # some checks run as an ordinary user, who must reach their files
trap 'bash "$root/scripts/pg-cluster.sh" stop "$pg_dir"; rm -rf "$run_tmp"' EXIT
ZD_PG_URI=$(bash "$root/scripts/pg-cluster.sh" start "$pg_dir")
export ZD_PG_URI
TMPDIR=$run_tmp ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

# Each test binary once more as one process, its tests in a random order: no test may depend
# on what an earlier one left behind (tests/support/process_state_guard.h). A failure prints
# the order's seed (--gtest_random_seed=N repeats it).
shuffled() {
    local log
    log=$(mktemp)
    if ! "$1" --gtest_shuffle --gtest_brief=1 >"$log" 2>&1; then
        echo "Shuffled run failed: $1"
        grep -E "Randomizing|FAILED|Failure|error" "$log" | head -40
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
export -f shuffled
TMPDIR=$run_tmp xargs -a "$build/test-binaries.txt" -P "$jobs" -I{} bash -c 'shuffled "$1"' _ {}
echo "Every test binary passed shuffled."
if [ -n "$(ls -A "$run_tmp")" ]; then
    echo "Las pruebas dejaron archivos en la carpeta temporal:"
    ls -A "$run_tmp" | head -20
    exit 1
fi

# The Debian package: built from this build, unpacked and run from a temporary root.
bash "$root/scripts/test-package.sh"
