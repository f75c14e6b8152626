#!/usr/bin/env bash
# Compiles every translation unit of a configured build once more with clang (Debian's
# clang++, 14 on Debian 12), warnings as errors: the tree builds with clang as well as with
# the build's own compiler (gcc), with the same -Wall -Wextra. Reads the build's
# compile_commands.json after a build (Qt's generated moc files must exist) and stops after
# the semantic analysis (-fsyntax-only: templates instantiated, every front-end warning, no
# code generated), so it costs a fraction of a second build. Fails on any error or warning.
#   scripts/clang-check.sh [BUILD_DIR] [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${ZD_BUILD_DIR:-$root/build}}
jobs=${2:-$(nproc)}
clang=${ZD_CLANG:-clang++}
exec python3 - "$build/compile_commands.json" "$jobs" "$clang" <<'PY'
import json, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

commands, jobs, clang = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def arguments(unit):
    """The unit's compiler arguments for clang: no compiler, no output, no object."""
    words, kept = shlex.split(unit["command"])[1:], []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word != "-c":
            kept.append(word)
    return [clang, "-fsyntax-only", "-Werror", *kept]

def check(unit):
    run = subprocess.run(arguments(unit), cwd=unit["directory"], capture_output=True, text=True)
    return run.returncode, run.stderr

units = json.load(open(commands))
with ThreadPoolExecutor(jobs) as pool:
    results = list(pool.map(check, units))
failed = [stderr for code, stderr in results if code != 0]
version = subprocess.run([clang, "--version"], capture_output=True, text=True).stdout.splitlines()[0]
for stderr in failed:
    sys.stderr.write(stderr)
if failed:
    sys.exit(f"clang-check: {len(failed)} de {len(units)} unidades fallan con {version}")
print(f"clang-check: {len(units)} unidades compiladas con {version}, sin avisos")
PY
