#!/usr/bin/env bash
# Builds the Debian package horario-docentes_<version>_<arch>.deb with CPack in the build
# folder (build/ or $ZD_BUILD_DIR), reusing the build there, and prints its path.
# Install it with: sudo apt install ./build/package/horario-docentes_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZD_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
rm -f "$build"/package/horario-docentes_*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
ls "$build"/package/horario-docentes_*.deb
