#!/usr/bin/env bash
# Builds the program and runs it on the embedded demo database (created when missing):
# zdhost loads the module and opens it on the demo's company 1. While it runs, the demo
# academic system listens on 127.0.0.1:18765 (zdserver academic), stopped on exit.
#
# Without a display (no DISPLAY or WAYLAND_DISPLAY and QT_QPA_PLATFORM unset) it says how to
# run offscreen. Extra arguments go to zdhost (--db, --company, --user, --params, ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZD_BUILD_DIR:-$root/build}

bash "$root/scripts/build.sh"
db=${ZD_DEMO_DB:-$build/demo.db}
[ -f "$db" ] || "$build/bin/zdserver" init --db "$db" --demo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No hay pantalla (DISPLAY o WAYLAND_DISPLAY sin definir)."
    echo "Para ejecutar sin pantalla:"
    echo "    QT_QPA_PLATFORM=offscreen scripts/run.sh"
    exit 1
fi

# zdhost and the academic system run in the background so that Ctrl+C or a TERM reaches
# this script, which then stops both.
host_pid=
academic_pid=
stop_children() {
    for pid in $host_pid $academic_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap stop_children EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The subcommand answers its usage line when it exists.
usage=$("$build/bin/zdserver" academic 2>&1 || true)
if [[ "$usage" == *"uso: zdserver academic"* ]]; then
    "$build/bin/zdserver" academic --port 18765 &
    academic_pid=$!
fi

if [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
    echo "Horario de Docentes se ejecuta sin pantalla (offscreen); Ctrl+C lo termina."
fi
"$build/bin/zdhost" --db "$db" "$@" &
host_pid=$!
status=0
wait "$host_pid" || status=$?
host_pid=
exit "$status"
