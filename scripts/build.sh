#!/usr/bin/env bash
# Configures and builds the project in build/ (or $ZD_BUILD_DIR). Used by run.sh and test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZD_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
# The invariant checks (ZD_ASSERT) are on: this is the build the program and every test run.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_ASSERTIONS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
