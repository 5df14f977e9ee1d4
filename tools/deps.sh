#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing.
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev libxcb-damage0-dev libfontconfig-dev
          qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev xvfb xauth
          fonts-dejavu-core fonts-wqy-microhei ccache dbus-daemon
          xdotool imagemagick procps
          clang libclang-rt-14-dev clang-format lld)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
