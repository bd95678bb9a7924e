#!/usr/bin/env bash
# Configures and builds everything in build/ (program, demo tools, tests, benchmarks).
# One compile job per core; CMAKE_BUILD_PARALLEL_LEVEL=N runs N instead (on a
# machine shared with others). KOVALTA_WERROR=ON (as CI sets it) makes every
# compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVALTA_WERROR="${KOVALTA_WERROR:-OFF}" >/dev/null
cmake --build build -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
