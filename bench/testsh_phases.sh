#!/usr/bin/env bash
# Where ./test.sh spends its time: runs it on a fresh clone with an empty
# compiler cache and prints each phase's CPU seconds (user+sys of everything
# the phase ran) and wall seconds, and the estimate for a machine of N cores:
# the compile phases' CPU seconds / N plus the test phases' wall seconds (the
# tests mostly wait on the program's own time-outs).
#
#   bench/testsh_phases.sh [git ref]     (default: HEAD of this checkout)
#   bench/testsh_phases.sh --log <file>  prints the table of an earlier run
#   TESTSH_CPUS=0,1    cores the run is held to (taskset; default: all)
#   TESTSH_CORES=2     cores the estimate is made for (default: 2)
#   TESTSH_KEEP=1      keeps the clone and the cache
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cores=${TESTSH_CORES:-2}

table() {
  awk -F'\t' -v n="$cores" '
    BEGIN { printf "%-16s %9s %9s\n", "phase", "CPU-s", "wall-s" }
    { printf "%-16s %9.1f %9.1f\n", $1, $2, $3; cpu += $2; wall += $3
      # Test runs are bound by waits, the rest by the compiler.
      if ($1 ~ /(^|-)(test|run)$/ || $1 == "firstrun") twall += $3; else bcpu += $2 }
    END { printf "%-16s %9.1f %9.1f\n", "total", cpu, wall
          printf "estimate on %d cores: %.0f s (%.1f min) = build CPU-s %.0f / %d + test wall %.0f s\n",
                 n, bcpu / n + twall, (bcpu / n + twall) / 60, bcpu, n, twall }' "$1"
}

if [ "${1:-}" = --log ]; then
  table "$2"
  exit 0
fi

ref=${1:-HEAD}
work=$(mktemp -d /tmp/testsh-phases.XXXXXX)
[ "${TESTSH_KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
git clone -q "$here" "$work/src"
git -C "$work/src" checkout -q "$(git -C "$here" rev-parse "$ref")"
mkdir -p "$work/ccache"
log=$work/phases.tsv
: >"$log"
pin=()
[ -z "${TESTSH_CPUS:-}" ] || pin=(taskset -c "$TESTSH_CPUS")
start=$(date +%s)
status=0
CCACHE_DIR="$work/ccache" SONVARA_PHASE_LOG="$log" "${pin[@]}" "$work/src/test.sh" >"$work/test.log" 2>&1 || status=$?
echo "test.sh on $(git -C "$here" rev-parse --short "$ref") ended with status $status after $(($(date +%s) - start)) s" \
     "(log: $work/test.log)"
table "$log"
cp "$log" "${TESTSH_LOG_COPY:-/dev/null}" 2>/dev/null || true
exit "$status"
