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

# Debian's own check of the package: no error and no warning (the info tags it keeps are named,
# with their reasons, in packaging/README.md and the package's lintian overrides).
lint_ok=true
lint=$(lintian --pedantic --display-info --fail-on error,warning "$deb" 2>&1) || lint_ok=false
grep -v 'running with root privileges' <<<"$lint" || true
$lint_ok || fail "lintian halla errores o avisos en $(basename "$deb")"

dpkg-deb -x "$deb" "$work/unpacked"
usr=$work/unpacked/usr
private=$(cd "$usr" && ls -d lib/*/horario-docentes)
for f in bin/zdhost bin/zdserver "$private/libRIzIrada.so" "$private/libZActDocen.so" \
    share/applications/horario-docentes.desktop \
    share/icons/hicolor/scalable/apps/horario-docentes.svg share/man/man1/zdhost.1.gz \
    share/man/man1/zdserver.1.gz share/doc/horario-docentes/README.md \
    share/doc/horario-docentes/copyright share/doc/horario-docentes/changelog.gz; do
    [ -e "$usr/$f" ] || fail "falta $f en el paquete"
done
for size in 48 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/horario-docentes.png
    file "$png" | grep -q "PNG image data, $size x $size" || fail "falta el icono de ${size}x${size}"
done
# The menu entry, the AppStream metadata and the manual pages as their own tools read them.
desktop=$usr/share/applications/horario-docentes.desktop
[ -z "$(desktop-file-validate "$desktop")" ] || fail "$(desktop-file-validate "$desktop")"
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >/dev/null ||
    fail "$(appstreamcli validate --no-net "$metainfo")"
for program in zdhost zdserver; do
    page=$usr/share/man/man1/$program.1.gz
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "la página de manual de $program: $warnings"
    LC_ALL=C.UTF-8 man -E UTF-8 -l "$page" 2>/dev/null | grep -q '^OPCIONES' ||
        fail "la página de manual de $program no tiene OPCIONES"
done
grep -qx 'Name=Horario de Docentes' "$usr/share/applications/horario-docentes.desktop" ||
    fail "la entrada del menú no se llama Horario de Docentes"
# The module opens libZActDocen.so when it syncs a contract: it must look beside itself.
readelf -d "$usr/$private/libRIzIrada.so" | grep -q 'RUNPATH.*\[\$ORIGIN\]' ||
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
