#!/usr/bin/env bash
# Installs what is missing, builds, and opens the editor on the emulated unit.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
echo "The editor is not built yet." >&2
exit 1
