#!/usr/bin/env bash
# CPU the editor uses while connected to the emulated unit and left alone,
# beside a minimal Qt window left alone, in one run: CPU milliseconds (user +
# system, from /proc/<pid>/stat) over 10 s. Needs an X display of its own:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle_cpu.sh [bin-dir] [seconds]
set -uo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
secs=${2:-10}
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"
bench_session idle

cpu_ms() { awk -v t="$(getconf CLK_TCK)" '{print int(($14 + $15) * 1000 / t)}' "/proc/$1/stat"; }
idle_ms() {
  local a z
  a=$(cpu_ms "$1")
  sleep "$secs"
  z=$(cpu_ms "$1")
  echo $((z - a))
}

coproc UNIT { exec "$bin/unitsim"; }
pids+=("$UNIT_PID")
tag="" pty=""
read -r tag pty <&"${UNIT[0]}"
if [ "$tag" != PTY ]; then
  echo "idle_cpu: the emulated unit did not start" >&2
  exit 1
fi
COM1=$pty "$bin/Sonvara" &
editor=$!
pids+=("$editor")
win=$(window_of "$editor") || { echo "idle_cpu: the editor's window never came up" >&2; exit 1; }
# Connect: the button bar's first button, then the box that says so.
xdotool mousemove --window "$win" 277 40 click 1
sleep 4
xdotool key --clearmodifiers Return
sleep 2
[ -z "${IDLE_SHOT:-}" ] || import -window root "$IDLE_SHOT"
eval "$(xdotool getwindowgeometry --shell "$win")"
ed=$(idle_ms "$editor")

"$bin/startup_time" --minimal "$WIDTH" "$HEIGHT" &
minimal=$!
pids+=("$minimal")
window_of "$minimal" >/dev/null
sleep 1
min=$(idle_ms "$minimal")

echo "idle for $secs s: editor connected to the emulated unit $ed ms CPU, minimal Qt window $min ms CPU"
echo "IDLE editor $ed ms CPU per ${secs} s (goal: under 1 % of a core, 100 ms), minimal window $min ms"
