#!/usr/bin/env bash
# Writes a picture of every dialog (both languages) and of the main window
# with each channel page, for each build directory named, and lists the texts
# it finds cut. Pictures go to <build>/artifacts/screens/.
#
#   tools/screenshots.sh [build-dir ...]      (default: build)
#
# With DISPLAY set the pictures are taken there, else on a virtual display
# (xvfb-run). Configure a second build with -DSONVARA_PROFILE=orvane to get the
# English-first program's screens.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build
status=0
for build in "$@"; do
  cmake --build "$build" -j4 --target sonvara_screenshots
  out="$build/artifacts/screens"
  rm -rf "$out"
  if [ -n "${DISPLAY:-}" ]; then
    "$build/bin/sonvara_screenshots" "$out" || status=$?
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/sonvara_screenshots" "$out" || status=$?
  fi
done
exit "$status"
