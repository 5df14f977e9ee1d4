# Sourced by the benchmark scripts that start the editor.

# bench_session NAME: a fresh folder $work for the editor's settings and
# runtime files, and the list $pids of started processes, all of which are
# ended (and the folder removed) when the script exits.
bench_session() {
  work=$(mktemp -d "/tmp/sonvara-$1-XXXXXX")
  export SONVARA_CONFIG_HOME=$work/config SONVARA_RUNTIME_DIR=$work/run SONVARA_CONTROL_REGISTRY=$work/controls.reg
  pids=()
  trap bench_cleanup EXIT
}
bench_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# window_of PID: prints the id of the pid's large window (the main window),
# waited for up to 30 s; fails when none comes up. Needs xdotool and a display.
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
