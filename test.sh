#!/usr/bin/env bash
# Installs what is missing; builds the whole program and every test under
# AddressSanitizer and UBSan and runs every test there; then runs ./run.sh as
# a new user would (tools/firstrun-check.sh), which builds the program as
# users get it; then builds the link library and its tests under
# ThreadSanitizer, and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
jobs=$(nproc)

# SONVARA_PHASE_LOG=<file>: each phase's CPU seconds (user+sys of everything
# it ran) and wall seconds are appended there, for bench/testsh_phases.sh.
# The shell's waited-for children, from /proc (a subshell's `times` sees none).
tick=$(getconf CLK_TCK)
children_cpu() { awk -v t="$tick" '{ printf "%.2f", ($16 + $17) / t }' "/proc/$$/stat"; }
phase() {
  local name=$1 cpu0 wall0
  shift
  if [ -z "${SONVARA_PHASE_LOG:-}" ]; then
    "$@"
    return
  fi
  cpu0=$(children_cpu)
  wall0=$(date +%s.%N)
  "$@"
  awk -v n="$name" -v c0="$cpu0" -v c1="$(children_cpu)" -v w0="$wall0" -v w1="$(date +%s.%N)" \
    'BEGIN { printf "%s\t%.1f\t%.1f\n", n, c1 - c0, w1 - w0 }' >>"$SONVARA_PHASE_LOG"
}

# One code style: every tracked C++ file as clang-format leaves it.
if git rev-parse --git-dir >/dev/null 2>&1; then
  phase clang-format bash -c "git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror"
fi

# Command bytes are named once, in link/Commands.h: no builder writes a
# command letter as a number.
if grep -rnE '\[0\] = 0x' app link tools --include='*.cpp' --include='*.h' | grep -v '^link/Commands.h:'; then
  echo "test.sh: name these command bytes in link/Commands.h"
  exit 1
fi

# Every test runs once, in a build of the whole program under AddressSanitizer
# and UBSan: any memory fault, leak or undefined behaviour fails the test that
# met it. One build rather than a plain one and a sanitized one: compiling is
# most of this script's time. Line tables are debug information enough for
# the sanitizers' reports and cost a quarter less to compile than full ones.
# The program's libraries are built at -O1, the tests' own code at -O0: on
# two cores (with g++) that built and ran the whole suite in less time than
# -O0 for all.
# SONVARA_SKIP_SANITIZE=1 builds and tests without the sanitizers instead.
# It is compiled with clang, which builds it in about half of g++'s time (its
# precompiled headers load on demand); g++ builds the program in the first-run
# check below, so both compilers' warnings still fail the run.
sanitize=(-DCMAKE_CXX_COMPILER=clang++ -DSONVARA_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1")
[ "${SONVARA_SKIP_SANITIZE:-0}" != 1 ] || sanitize=(-DSONVARA_SANITIZE=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g)
phase configure cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug "${sanitize[@]}" >/dev/null
phase build cmake --build build-check -j"$jobs"
# Much of the test time is spent waiting on the program's own time-outs, so
# run more test processes than cores (at least 8) and let the waits overlap.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
TEST_ARTIFACTS="$PWD/build-check/artifacts" \
  phase test ctest --test-dir build-check --output-on-failure -j"$(( 2 * jobs > 8 ? 2 * jobs : 8 ))" --timeout 300

# A new user's first run: ./run.sh without a display, building in a clean
# folder exactly what it builds, must bring the editor up with every control
# module and print nothing on stderr.
if [ "${SONVARA_SKIP_FIRSTRUN:-0}" != 1 ]; then
  phase firstrun bash tools/firstrun-check.sh build-firstrun
fi

# ---- link safety: the link library and its tests under ThreadSanitizer
if [ "${SONVARA_SKIP_SANITIZE:-0}" != 1 ]; then
  # clang too: 86 CPU-s against g++'s 144.
  phase tsan-configure cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSONVARA_LINK_ONLY=ON -DSONVARA_TSAN=ON >/dev/null
  phase tsan-build cmake --build build-tsan -j"$jobs"
  # These tests too mostly wait on the link's own time-outs.
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    phase tsan-test ctest --test-dir build-tsan --output-on-failure -j"$(( 2 * jobs > 8 ? 2 * jobs : 8 ))" --timeout 300
fi

# ---- link safety: every fuzz target builds and runs a few seconds from its seeds
if [ "${SONVARA_SKIP_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  launcher=()
  # In depend mode a miss costs no extra preprocessor pass.
  ! command -v ccache >/dev/null || launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_DEPEND=1;ccache")
  phase fuzz-configure cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
  phase fuzz-build cmake --build build-fuzz -j"$jobs"
  # One target per core at a time; each runs on one.
  fuzz_one() {
    mkdir -p "build-fuzz/corpus/$1"
    # Undefined behaviour and memory errors end the run with a failure, never
    # a warning that scrolls past.
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=abort_on_error=1 \
    "build-fuzz/fuzz_$1" -max_total_time="${SONVARA_FUZZ_SECONDS:-5}" -print_final_stats=0 \
      "build-fuzz/corpus/$1" "fuzz/corpus/$1" 2>"build-fuzz/fuzz_$1.log" \
      || { cat "build-fuzz/fuzz_$1.log"; return 1; }
  }
  fuzz_all() {
    local t pids=() failed=0
    while read -r t; do
      if ((${#pids[@]} >= jobs)); then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
      fi
      fuzz_one "$t" &
      pids+=($!)
    done < build-fuzz/targets.txt
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
    return "$failed"
  }
  phase fuzz-run fuzz_all
fi
