#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test; then runs
# ./run.sh as a new user would (tools/firstrun-check.sh); then builds the link
# library and its tests under AddressSanitizer and UBSan and runs them too.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
jobs=$(nproc)

# One code style: every tracked C++ file as clang-format leaves it.
if git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
fi

# Command bytes are named once, in link/Commands.h: no builder writes a
# command letter as a number.
if grep -rnE '\[0\] = 0x' app link tools --include='*.cpp' --include='*.h' | grep -v '^link/Commands.h:'; then
  echo "test.sh: name these command bytes in link/Commands.h"
  exit 1
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
# Most test time is spent waiting on the program's own time-outs, so run more
# tests than cores (at least 8) and let the waits overlap.
TEST_ARTIFACTS="$PWD/build/artifacts" ctest --test-dir build --output-on-failure -j"$(( 2 * jobs > 8 ? 2 * jobs : 8 ))" --timeout 300

# A new user's first run: ./run.sh without a display, building in a clean
# folder exactly what it builds, must bring the editor up with every control
# module and print nothing on stderr.
if [ "${SONVARA_SKIP_FIRSTRUN:-0}" != 1 ]; then
  bash tools/firstrun-check.sh build-firstrun
fi

if [ "${SONVARA_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DSONVARA_LINK_ONLY=ON -DSONVARA_SANITIZE=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 300
fi

# ---- link safety: the link library and its tests under ThreadSanitizer
if [ "${SONVARA_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DSONVARA_LINK_ONLY=ON -DSONVARA_TSAN=ON >/dev/null
  cmake --build build-tsan -j"$jobs"
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" --timeout 300
fi

# ---- link safety: every fuzz target builds and runs a few seconds from its seeds
if [ "${SONVARA_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build-fuzz -j"$jobs"
  while read -r t; do
    mkdir -p "build-fuzz/corpus/$t"
    # Undefined behaviour and memory errors end the run with a failure, never
    # a warning that scrolls past.
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=abort_on_error=1 \
    "build-fuzz/fuzz_$t" -max_total_time="${SONVARA_FUZZ_SECONDS:-5}" -print_final_stats=0 \
      "build-fuzz/corpus/$t" "fuzz/corpus/$t" 2>"build-fuzz/fuzz_$t.log" \
      || { cat "build-fuzz/fuzz_$t.log"; exit 1; }
  done < build-fuzz/targets.txt
fi
