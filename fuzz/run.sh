#!/usr/bin/env bash
# Runs every fuzz target for a while (default 300 s each, or the seconds
# given), seeded from fuzz/corpus/<target>; new inputs go to build-fuzz/corpus.
# Usage: fuzz/run.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-300}
shift || true
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < build-fuzz/targets.txt
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "fuzz_$t: ${secs}s"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=abort_on_error=1 \
  "build-fuzz/fuzz_$t" -max_total_time="$secs" -print_final_stats=0 \
    "build-fuzz/corpus/$t" "fuzz/corpus/$t"
done
