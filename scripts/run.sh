#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder build/program/ and starts Нарекон.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNAREKON_TESTS=OFF -DNAREKON_BENCH=OFF >/dev/null
cmake --build build --target narekon narekon-cli program_data
exec build/program/narekon "$@"
