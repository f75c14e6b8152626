#!/usr/bin/env bash
# Applies the project's code style (.clang-format) to every C++ file of the tree (tracked,
# or new and not ignored).
# --check changes nothing and fails, naming the files, when one is not formatted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run -Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
