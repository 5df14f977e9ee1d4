#!/usr/bin/env bash
# Installs what is missing, builds, and opens the editor on the emulated unit:
# tools/unitsim plays the unit on a pseudo-terminal and the editor's serial
# port (COM1, or the port kept in the editor's settings) is pointed at it.
# Without a display the editor runs on a virtual one (xvfb-run) and a
# screenshot of its window goes to the build's artifacts folder.
#
#   ./run.sh [document.dm]
#   SONVARA_BUILD_DIR=<dir>   build directory (default: build)
#   UNITSIM_OPTIONS="..."     options for the emulated unit (e.g. --delay 50)
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
build=${SONVARA_BUILD_DIR:-build}

bash tools/deps.sh
# The editor's target brings along the control modules it loads at run time.
# A release build: what users run (no debug information to compile).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target Sonvara unitsim

editor="$root/$build/bin/Sonvara"
unitsim="$root/$build/bin/unitsim"
[ -x "$editor" ] || { echo "run.sh: the editor was not built ($editor)" >&2; exit 1; }
[ -x "$unitsim" ] || { echo "run.sh: the emulated unit was not built ($unitsim)" >&2; exit 1; }

# The port the editor opens at start: the settings' RS232Port when it names
# COM1..COM10, else COM1. The settings file is <config>/<key>/<title>.ini of
# the model profile the build was made for.
profile=$(sed -n 's/^SONVARA_PROFILE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
case "${profile:-reference}" in
  orvane) settings_file=Brenlo/Orvane.ini ;;
  veltro12) settings_file=V1.2/Veltro.ini ;;
  *) settings_file=Vx/Veltro.ini ;;
esac
config_home=${SONVARA_CONFIG_HOME:-${XDG_CONFIG_HOME:-$HOME/.config}}
ini="$config_home/$settings_file"
port=1
if [ -f "$ini" ]; then
  value=$(awk -F= '/^\[/{s=$0} s=="[Settings]" && $1=="RS232Port"{print $2}' "$ini" | tr -d '\r' | tail -n1)
  if [[ "$value" =~ ^[0-9]+$ ]] && ((value >= 1 && value <= 10)); then
    port=$value
  fi
fi

# The emulated unit: it runs until its standard input ends, so the script
# keeps that open and closes it on the way out.
# shellcheck disable=SC2086
coproc UNIT { exec "$unitsim" ${UNITSIM_OPTIONS:-}; }
unit_pid=$UNIT_PID
unit_in=${UNIT[1]}
stop_unit() {
  if [ -n "${unit_pid:-}" ] && kill -0 "$unit_pid" 2>/dev/null; then
    echo quit >&"$unit_in" 2>/dev/null || true
    sleep 0.2
    kill "$unit_pid" 2>/dev/null || true
    wait "$unit_pid" 2>/dev/null || true
  fi
}
trap stop_unit EXIT
trap 'exit 130' INT TERM

slave=""
if read -r -t 10 tag path <&"${UNIT[0]}" && [ "$tag" = PTY ]; then
  slave=$path
fi
[ -n "$slave" ] || { echo "run.sh: the emulated unit did not start" >&2; exit 1; }
export "COM$port=$slave"
echo "Emulated unit on $slave (COM$port)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$root/$build/artifacts/editor.png"
  rm -f "$shot"
  echo "No display: running the editor on a virtual one (xvfb-run)."
  # Its own session, so that Ctrl+C reaches this script alone, which then
  # stops the editor before the virtual display goes.
  setsid -w xvfb-run -a -s "-screen 0 1280x1024x24" bash tools/headless-editor.sh "$shot" "$editor" "$@" &
else
  "$editor" "$@" &
fi
editor_pid=$!
# Ctrl+C or a stop request ends the editor; under xvfb-run the script that
# runs it is told, and xvfb-run closes the display once the editor is gone.
stop_editor() {
  local child
  for child in $(pgrep -P "$editor_pid" 2>/dev/null); do
    [ "$(ps -o comm= -p "$child" 2>/dev/null)" = Xvfb ] || kill -TERM "$child" 2>/dev/null || true
  done
  [ -n "${shot:-}" ] || kill -TERM "$editor_pid" 2>/dev/null || true
}
trap 'stop_editor; wait "$editor_pid" 2>/dev/null || true; exit 130' INT TERM
status=0
wait "$editor_pid" || status=$?
exit "$status"
