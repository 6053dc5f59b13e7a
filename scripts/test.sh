#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test: the
# suite, the suite once more under the sanitizers, and each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAREKON_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
(cd build-test && ctest --output-on-failure -j "$jobs" --timeout 300)

bash scripts/sanitize.sh
bash scripts/fuzz.sh
