#!/usr/bin/env bash
# Configures and builds everything in build/ (program, demo tools, tests, benchmarks).
# One compile job per core; CMAKE_BUILD_PARALLEL_LEVEL=N runs N instead (on a
# machine shared with others).
# KOVALTA_WERROR=ON (as CI sets it) fails the build on any compiler warning.
# It does so by reading the compiler's output, not by a compiler flag: build/
# keeps one configuration whoever builds it, so switching between this
# command and CI recompiles only what changed. (The warnings of files that
# were compiled earlier and are up to date are not seen again; CI starts
# from a clean clone, where every file is compiled.)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVALTA_WERROR=OFF >/dev/null
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ "${KOVALTA_WERROR:-OFF}" != "ON" ]; then
  exec cmake --build build -j"$jobs"
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
cmake --build build -j"$jobs" 2>&1 | tee "$log"
if grep -q 'warning:' "$log"; then
  echo "The build gave compiler warnings, which are errors here (KOVALTA_WERROR=ON):" >&2
  grep 'warning:' "$log" >&2
  exit 1
fi
