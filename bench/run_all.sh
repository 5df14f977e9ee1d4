#!/usr/bin/env bash
# Runs every benchmark with its baseline in the same run and prints each
# ratio at the end. Use a Release or RelWithDebInfo build:
#   bench/run_all.sh [build-dir]        (default: build)
set -uo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/bin
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0

run() {
  echo "== $*"
  "$@" 2>&1 | tee -a "$out" || status=1
}

# Repetitions interleaved at random, so load on a shared machine falls on the
# graphs and their yardstick alike; each ratio is the median of the
# repetitions' CPU-time ratios, with its spread.
run "$bin/curve_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
run "$bin/link_bench"
# The connect flow in the whole program, offscreen, against the emulated unit.
run "$bin/connect_bench"
if [ -x "$bin/startup_time" ]; then
  # Its own X display, so no other window is taken for the editor's.
  run xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/startup_time"
else
  echo "startup_time was not built (needs the xcb and xcb-damage development files)"
  status=1
fi

# Whole program connected to the emulated unit and left alone.
run xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle_cpu.sh "$bin"

# The benchmark library colours its output: a summary line may follow a
# colour code on its line, so every line is matched without them.
plain=$(sed 's/\x1b\[[0-9;]*m//g' "$out")
echo
echo "== ratios (measured / baseline, same run: median, spread min-max over n rounds or repetitions)"
grep '^RATIO' <<<"$plain" | sed 's/^RATIO /  /'
echo "== link threads while idle (goal: under 1 % of a core, at most one wake-up per idle second)"
grep '^IDLELINK' <<<"$plain" | sed 's/^IDLELINK /  /'
echo "== editor connected and idle (goal: under 1 % of a core)"
grep '^IDLE ' <<<"$plain" | sed 's/^IDLE /  /'
exit $status
