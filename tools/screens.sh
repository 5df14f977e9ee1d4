#!/usr/bin/env bash
# Writes a picture of every screen, in the build of the default profile and
# in the build of the orvane profile, to look at after a change of look, and
# lists every text it finds cut:
#   tools/screens.sh [folder]          (default: build-screens/pictures)
# leaves <folder>/reference/*.png and <folder>/orvane/*.png. The builds are
# made in build-screens/<profile>.
#
# sonvara_screenshots pictures every dialog in both languages, the main window
# with each channel page and the page and shell artwork, and lists the cut
# texts ("cut: <screen>: ..."). The screens whose pictures the tests keep
# (pages, sub page, main window, effect panel, band lists) come from those
# tests, run so that they write their pictures instead of comparing them.
# After a change of look on purpose, the kept pictures are redrawn by running
# those tests (the list below) with SONVARA_REDRAW_KEPT_PICTURES=1, e.g.
#   SONVARA_REDRAW_KEPT_PICTURES=1 build/bin/app_startup_test --gtest_filter=StartupTest.MainWindowPicture
#
# With DISPLAY set the screenshot program runs there, else on a virtual
# display (xvfb-run) when there is one, else offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-screens/pictures}")
jobs=${SONVARA_JOBS:-4}

# test executable and the tests in it that draw kept screens
kept=(
  "app_page_template_test PageTemplate.PicturesOfThePagesAsKept"
  "app_page_sub_test SubPage.PicturesInBothLanguagesAsKept"
  "app_startup_test StartupTest.MainWindowPicture"
  "app_effect_panel_test EffectPanel.PictureOfThePanel"
  "controls_bandgrid_test Bandgrid.HostSizedPicturesAsKept"
)
targets=(sonvara_screenshots)
for k in "${kept[@]}"; do
  targets+=("${k%% *}")
done

screenshots() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  elif command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}

status=0
for profile in reference orvane; do
  build=build-screens/$profile
  dir=$out/$profile
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONVARA_PROFILE="$profile" >/dev/null
  cmake --build "$build" -j"$jobs" --target "${targets[@]}"
  rm -rf "$dir"
  mkdir -p "$dir"
  echo "== $profile"
  screenshots "$build/bin/sonvara_screenshots" "$dir" || status=$?
  for k in "${kept[@]}"; do
    QT_QPA_PLATFORM=offscreen SONVARA_WRITE_PICTURES="$dir" "$build/bin/${k%% *}" --gtest_filter="${k#* }" >/dev/null ||
      { echo "${k#* } did not write its pictures" >&2; status=1; }
  done
  echo "$dir: $(find "$dir" -name '*.png' | wc -l) pictures"
done
exit "$status"
