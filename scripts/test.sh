#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZD_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
# The code style is part of the test: scripts/format.sh applies it.
bash "$root/scripts/format.sh" --check
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300

# The Debian package: built from this build, unpacked and run from a temporary root.
bash "$root/scripts/test-package.sh"
