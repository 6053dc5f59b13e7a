#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test: the
# suite, the suite once more under the sanitizers, and each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-format.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAREKON_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
(cd build-test && ctest --output-on-failure -j "$jobs" --timeout 300) | tee -a "$log"

bash scripts/check-package.sh build-test

bash scripts/sanitize.sh | tee -a "$log"
bash scripts/fuzz.sh | tee -a "$log"

# One closing line over all runs: every ctest run above passed whole, or the script stopped.
passed=$(grep -oE 'tests passed, 0 tests failed out of [0-9]+' "$log" | grep -oE '[0-9]+$' | paste -sd+ | bc)
fuzzed=$(grep -cE '^Done [0-9]+ runs' "$log" || true)
echo "tests: $((passed + fuzzed)) passed, 0 failed"
