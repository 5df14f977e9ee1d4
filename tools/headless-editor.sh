#!/usr/bin/env bash
# Runs the editor on the virtual display that xvfb-run made for it, says
# where it runs and how to stop it, and once the editor's window is up writes
# a screenshot of that window.
#
#   xvfb-run ... tools/headless-editor.sh <screenshot.png> <editor> [args...]
#
# TERM or INT stops the editor; the script ends when the editor ends, with
# its exit status.
set -uo pipefail
shot=$1
shift

"$@" &
editor=$!
stop() {
  kill -TERM "$editor" 2>/dev/null
  wait "$editor"
  exit 143
}
trap stop TERM INT

echo "The editor runs on the virtual display $DISPLAY (Xvfb): nothing of it shows on this screen."
echo "Press Ctrl+C to stop it."

# The main window is the editor's only large window; boxes come and go
# before it. Wait for it up to a minute.
window=""
for _ in $(seq 1 600); do
  kill -0 "$editor" 2>/dev/null || break
  for id in $(xdotool search --onlyvisible --pid "$editor" 2>/dev/null); do
    WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    if ((WIDTH >= 800 && HEIGHT >= 500)); then
      window=$id
      break 2
    fi
  done
  sleep 0.1
done

if kill -0 "$editor" 2>/dev/null; then
  mkdir -p "$(dirname "$shot")"
  if [ -n "$window" ]; then
    sleep 1.5  # let it paint
    target=$window
    what="the editor's window"
  else
    target=root
    what="the virtual screen (the editor's window did not come up within a minute)"
  fi
  if import -window "$target" "$shot" 2>/dev/null; then
    echo "Screenshot of $what: $shot"
  else
    echo "Could not take a screenshot of $what."
  fi
fi

wait "$editor"
