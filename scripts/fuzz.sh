#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on a copy of its seed
# corpus. FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNAREKON_GUI=OFF \
  -DNAREKON_BENCH=OFF -DNAREKON_FUZZ=ON >/dev/null
targets=(grid_file list_file section_file link_names root text name_days)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp fuzz/corpus/"$t"/* "$work/$t"/
  echo "fuzz_$t: ${seconds}s"
  (cd "$work" && "$OLDPWD/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 \
      -print_final_stats=1 "$work/$t" 2>"$work/$t.log") || { tail -40 "$work/$t.log"; exit 1; }
  grep -E '^Done' "$work/$t.log" || true
done
