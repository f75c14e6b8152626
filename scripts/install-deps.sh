#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
# Idempotent: does nothing when everything is there. apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsqlite3-dev libcurl4-openssl-dev libexpat1-dev ca-certificates
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev openssl clang-format
    clang libclang-rt-14-dev
    dpkg-dev  # dpkg-shlibdeps: the package's dependencies
    # The package's manual pages (help2man, under a Spanish locale built from locales' sources)
    # and PNG icons (rsvg-convert), and the tools that check it.
    help2man locales librsvg2-bin file lintian desktop-file-utils appstream man-db
    libpq-dev postgresql  # the PostgreSQL backend, and the server its tests start
    qt6-translations-l10n  # Qt's own dialogs in Spanish
    fonts-liberation  # metric-compatible stand-ins for the fonts the layout was drawn in
    libical-dev  # the week as an iCalendar file
    python3-icalendar  # the tests read that file back with an independent reader
    poppler-utils  # pdfinfo and pdffonts: the tests read what the PDFs say about themselves
    libxlsxwriter-dev libzip-dev  # the lines as .xlsx workbooks: written, and read back
    python3-openpyxl  # the tests read and write workbooks with an independent program
    libreoffice-calc-nogui  # and see what a spreadsheet program makes of the CSV
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Instalando paquetes: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
