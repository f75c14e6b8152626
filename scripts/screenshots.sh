#!/usr/bin/env bash
# scripts/screenshots.sh OUTDIR: runs the module on a fresh demo database under Xvfb
# (1600×1000), in the es_CO locale, embedded in a frame of the host's first size, and writes
# PNG pictures into OUTDIR: its forms, lists and dialogs (the free-slot suggestion and the
# calendar export among them), a walk of the clerk's flows (an open pick list, the time
# dialog after typing, a refused value after Tab, the clash question, copy, CSV export and
# import with a bad file, the Excel export, the history, both delete questions, a file box,
# closing with a pending edit), the report preview and the first page of the report's PDF,
# with the exported calendar (.ics) and sheets beside them; under a window manager, so the
# windows have their titles. ZD_SHOTS_DARK=1 pictures a dark desktop. Installs Xvfb,
# poppler-utils and openbox when missing.
set -euo pipefail
[ $# -eq 1 ] || { echo "uso: scripts/screenshots.sh CARPETA" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZD_BUILD_DIR:-$root/build}
out=$(mkdir -p "$1" && cd "$1" && pwd)

missing=()
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
command -v pdftoppm >/dev/null || missing+=(poppler-utils)
command -v openbox >/dev/null || missing+=(openbox)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

bash "$root/scripts/build.sh"
db=$(mktemp --suffix=.db)
# The pictures show the layout's columns, not the widths this machine's user saved; what
# the run logs stays out of his failure log.
settings=$(mktemp -d)
trap 'rm -f "$db"; rm -rf "$settings"' EXIT
rm -f "$db"
"$build/bin/zdserver" init --db "$db" --demo >/dev/null

# The clerk's locale, made here from the locales package's sources (no system locale needed).
mkdir -p "$settings/locales"
localedef --no-archive -i es_CO -f UTF-8 "$settings/locales/es_CO.UTF-8"
LOCPATH=$settings/locales LANG=es_CO.UTF-8 LC_ALL=es_CO.UTF-8 LANGUAGE= \
    XDG_CONFIG_HOME=$settings XDG_STATE_HOME=$settings \
    xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
        # A window manager, as on a desktop: every window and box has its title bar.
        openbox --sm-disable >/dev/null 2>&1 & wm=$!
        sleep 1
        "$@"; status=$?
        kill "$wm"; exit "$status"' zdshots "$build/bin/zdshots" "$out" "$db"
pdftoppm -png -r 96 -f 1 -l 1 "$out/informe.pdf" "$out/11-informe-pdf-pagina"
for ics in "$out"/*.ics; do
    [ -e "$ics" ] && echo "$ics: $(grep -c '^BEGIN:VEVENT' "$ics") eventos semanales"
done
echo "Capturas en $out"
