#!/usr/bin/env bash
# Builds the project and runs every test (windows on Qt's offscreen platform).
# One job per core; CMAKE_BUILD_PARALLEL_LEVEL=N and CTEST_PARALLEL_LEVEL=N
# limit the compile jobs and the tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}"
