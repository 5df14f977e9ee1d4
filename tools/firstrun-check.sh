#!/usr/bin/env bash
# A new user's first run, as CI repeats it: ./run.sh without a display, in a
# clean build folder, against the emulated unit. Fails when a control module
# the editor loads was not built, when anything at all is printed on stderr
# (the build's, the editor's, the emulated unit's), or when no screenshot of
# the editor's window comes out.
#
#   tools/firstrun-check.sh [build folder]   (default: build-firstrun)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-firstrun}
rm -rf "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/stdout
err=$work/stderr

# A user's first start: no settings, no registered controls, no runtime folder.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR \
    SONVARA_BUILD_DIR="$build" SONVARA_CONFIG_HOME="$work/config" \
    SONVARA_RUNTIME_DIR="$work/run" SONVARA_CONTROL_REGISTRY="$work/controls.reg" \
    ./run.sh >"$out" 2>"$err" &
run=$!

shot=""
for _ in $(seq 1 2400); do  # the build included: up to 20 minutes
  shot=$(sed -n 's/^Screenshot of the editor.s window: //p' "$out")
  [ -z "$shot" ] && kill -0 "$run" 2>/dev/null || break
  sleep 0.5
done
# The editor keeps running: a little longer shows whether it complains later.
sleep 2
kill -TERM "$run" 2>/dev/null || true
status=0
wait "$run" || status=$?

failed=0
fail() {
  echo "firstrun-check: $*"
  failed=1
}
for module in Hfader Vfader Bandgrid Keyshift Pagebar2 Pagebar; do
  [ -f "$build/lib/lib$module.so" ] || fail "the control module lib$module.so was not built"
done
if [ -s "$err" ]; then
  fail "printed on stderr:"
  sed 's/^/  /' "$err"
fi
if [ -z "$shot" ]; then
  fail "no screenshot of the editor's window (run.sh said:)"
  tail -20 "$out" | sed 's/^/  /'
elif ! size=$(identify -format '%wx%h' "$shot" 2>/dev/null); then
  fail "the screenshot $shot cannot be read"
elif [ "${size%x*}" -lt 1000 ]; then
  fail "the screenshot $shot is $size, not the editor's window"
fi
((status == 130 || status == 0)) || fail "run.sh ended with status $status"
grep -q "Press Ctrl+C to stop it" "$out" || fail "run.sh did not say how to stop the editor"
((failed == 0)) || exit 1
echo "firstrun-check: the editor came up with all its control modules; screenshot $shot"
