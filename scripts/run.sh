#!/usr/bin/env bash
# Builds the program and runs it on the embedded demo database (created when missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZD_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
db=${ZD_DEMO_DB:-$build/demo.db}
[ -f "$db" ] || "$build/bin/zdserver" init --db "$db" --demo
"$build/bin/zdserver" show --db "$db"
