#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZD_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
# The code style is part of the test: scripts/format.sh applies it.
bash "$root/scripts/format.sh" --check
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A throwaway PostgreSQL cluster for the tests labelled "postgres", stopped in every case.
pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/zd_pg_XXXXXX")
trap 'bash "$root/scripts/pg-cluster.sh" stop "$pg_dir"' EXIT
ZD_PG_URI=$(bash "$root/scripts/pg-cluster.sh" start "$pg_dir")
export ZD_PG_URI
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300

# The Debian package: built from this build, unpacked and run from a temporary root.
bash "$root/scripts/test-package.sh"
