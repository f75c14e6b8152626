#!/usr/bin/env bash
# Tests the Debian package as it installs: builds it (scripts/package.sh), unpacks it into a
# temporary root and runs the programs from there, without LD_LIBRARY_PATH, on a fresh
# database. A file missing from the package, or a library it cannot find, fails here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=$(bash "$root/scripts/package.sh" | tail -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "test-package: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/unpacked"
usr=$work/unpacked/usr
for f in bin/zdhost bin/zdserver lib/horario-docentes/libRIzIrada.so \
    lib/horario-docentes/libZActDocen.so share/applications/horario-docentes.desktop \
    share/icons/hicolor/scalable/apps/horario-docentes.svg \
    share/doc/horario-docentes/README.md share/doc/horario-docentes/copyright; do
    [ -e "$usr/$f" ] || fail "falta $f en el paquete"
done
grep -qx 'Name=Horario de Docentes' "$usr/share/applications/horario-docentes.desktop" ||
    fail "la entrada del menú no se llama Horario de Docentes"
# The module opens libZActDocen.so when it syncs a contract: it must look beside itself.
readelf -d "$usr/lib/horario-docentes/libRIzIrada.so" | grep -q 'RUNPATH.*\[\$ORIGIN\]' ||
    fail "libRIzIrada.so no busca libZActDocen.so en su carpeta (RUNPATH)"
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libqt6widgets6* && "$depends" == *libsqlite3* && "$depends" == *libcurl* ]] ||
    fail "dependencias incompletas: $depends"

unset LD_LIBRARY_PATH
# Help and version need no display.
for program in zdhost zdserver; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --help >/dev/null ||
        fail "$program --help sin pantalla"
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --version)
    [[ "$version" == *" $(dpkg-deb -f "$deb" Version)" ]] ||
        fail "$program --version dice '$version'"
done

"$usr/bin/zdserver" init --db "$work/horario.db" --demo >/dev/null
QT_QPA_PLATFORM=offscreen "$usr/bin/zdhost" --db "$work/horario.db" --exit-after-load |
    grep -q "módulo cargado" || fail "zdhost no cargó el módulo desde el paquete"
echo "test-package: $(basename "$deb") se instala y funciona"
