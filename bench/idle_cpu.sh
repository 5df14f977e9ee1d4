#!/usr/bin/env bash
# CPU the editor uses while connected to the emulated unit and left alone,
# beside a minimal Qt window left alone, in one run: CPU time of all the
# process's threads (nanoseconds from /proc/<pid>/task/*/schedstat, not 10 ms
# ticks) over 10 s, and their wake-ups per second. The emulated unit must
# have seen the connect before anything is measured. Needs an X display of
# its own:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle_cpu.sh [bin-dir] [seconds]
set -uo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
secs=${2:-10}
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"
bench_session idle

# "<cpu ns> <wake-ups>" summed over the threads of a process.
usage_of() {
  local ns=0 wakes=0 t v
  for t in /proc/"$1"/task/*; do
    read -r v _ <"$t/schedstat" 2>/dev/null && ns=$((ns + v))
    v=$(awk '/^(non)?voluntary_ctxt_switches:/ {s += $2} END {print s + 0}' "$t/status" 2>/dev/null)
    wakes=$((wakes + ${v:-0}))
  done
  echo "$ns $wakes"
}
# "<cpu ms> <wake-ups per s>" of a process over $secs seconds.
idle_use() {
  local a0 a1 z0 z1
  read -r a0 a1 < <(usage_of "$1")
  sleep "$secs"
  read -r z0 z1 < <(usage_of "$1")
  awk -v c=$((z0 - a0)) -v w=$((z1 - a1)) -v s="$secs" 'BEGIN {printf "%.1f %.1f\n", c / 1e6, w / s}'
}

coproc UNIT { exec "$bin/unitsim"; }
pids+=("$UNIT_PID")
tag="" pty=""
read -r tag pty <&"${UNIT[0]}"
if [ "$tag" != PTY ]; then
  echo "idle_cpu: the emulated unit did not start" >&2
  exit 1
fi
# The unit's own record: the lines of one control command up to END. Not in
# a pipe or $(...): a coprocess's pipes are not open in subshells.
unit_says() {
  echo "$1" >&"${UNIT[1]}"
  local line
  while read -r -t 5 line <&"${UNIT[0]}"; do
    [ "$line" = END ] && return 0
    echo "$line"
  done
  return 1
}

COM1=$pty "$bin/Sonvara" &
editor=$!
pids+=("$editor")
win=$(window_of "$editor") || { echo "idle_cpu: the editor's window never came up" >&2; exit 1; }
# Connect: the button bar's first button, then the box that says so.
xdotool mousemove --window "$win" 277 40 click 1
sleep 4
xdotool key --clearmodifiers Return
sleep 2
unit_says state >"$work/unit-state"
if ! grep -qx 'connected=1' "$work/unit-state"; then
  echo "idle_cpu: the editor did not connect to the emulated unit; nothing measured" >&2
  exit 1
fi
[ -z "${IDLE_SHOT:-}" ] || import -window root "$IDLE_SHOT"
eval "$(xdotool getwindowgeometry --shell "$win")"
read -r ed_ms ed_wakes < <(idle_use "$editor")

"$bin/startup_time" --minimal "$WIDTH" "$HEIGHT" &
minimal=$!
pids+=("$minimal")
window_of "$minimal" >/dev/null
sleep 1
read -r min_ms min_wakes < <(idle_use "$minimal")

echo "idle for $secs s: editor connected to the emulated unit $ed_ms ms CPU, $ed_wakes wake-ups/s;" \
     "minimal Qt window $min_ms ms CPU, $min_wakes wake-ups/s"
echo "IDLE editor $ed_ms ms CPU per ${secs} s (goal: under 1 % of a core, $((secs * 10)) ms)," \
     "$ed_wakes wake-ups per idle second; minimal window $min_ms ms, $min_wakes wake-ups per second"
