# Sourced by the benchmark scripts (needs xdotool and an X display).
# window_of PID: prints the id of the pid's large window (the main window),
# waited for up to 30 s; fails when none comes up.
window_of() {
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
      if ((WIDTH >= 600 && HEIGHT >= 400)); then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}
