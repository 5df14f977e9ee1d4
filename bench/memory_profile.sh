#!/usr/bin/env bash
# Where the editor's memory goes once its window is up, beside a minimal Qt
# window of the same size: resident memory by kind (heap, window buffer, font
# files, Qt, the program's own code, ...), the largest mappings, and, when
# heaptrack is installed, the largest heap users by the program's own
# functions. A developer's tool (not run by the tests); the ratio itself comes
# from startup_time. Needs an X display of its own:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/memory_profile.sh [build-dir] [settle-seconds]
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
settle=${2:-1}
editor=$build/bin/Sonvara
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"
bench_session memory
export XDG_RUNTIME_DIR=$work/xdg
mkdir -m 700 "$work/xdg"

for tool in xdotool awk; do
  command -v "$tool" >/dev/null || { echo "memory_profile: $tool is missing" >&2; exit 1; }
done

# The editor opens COM1 at start: the emulated unit answers there.
coproc UNIT { exec "$build/bin/unitsim"; }
pids+=("$UNIT_PID")
read -r -t 10 tag pty <&"${UNIT[0]}" && [ "$tag" = PTY ] || { echo "memory_profile: the emulated unit did not start" >&2; exit 1; }
export COM1=$pty

# Starts "$@", waits for its large window, lets it settle, and leaves the pid
# in $started and the window's size in $WIDTH and $HEIGHT.
start_and_wait() {
  "$@" &
  started=$!
  pids+=("$started")
  local win
  win=$(window_of "$started") || { echo "memory_profile: no window from $1" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  sleep "$settle"
}
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

# Resident kB by kind of mapping, from a saved smaps.
by_kind() {
  awk -v own="$build" '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anon]"; next }
    /^Rss:/ {
      k = "other libraries and files"
      if (name ~ /^\[(heap|anon|stack)/ || name == "[anon]") k = "heap and anonymous"
      else if (name ~ /memfd:|SYSV/) k = "window buffer (X shared memory)"
      else if (name ~ /\.(ttf|ttc|otf)$|fontconfig/) k = "font files and font caches"
      else if (name ~ /libQt6/) k = "Qt libraries"
      else if (name ~ /harfbuzz|freetype|fontconfig|libpng|libexpat/) k = "font libraries"
      else if (name ~ /libicu/) k = "ICU"
      else if (index(name, own) == 1) k = "the program and its control modules"
      kb[k] += $2; total += $2
    }
    END { for (k in kb) printf "%s\t%d\n", k, kb[k]; printf "total\t%d\n", total }' "$1"
}
# Resident kB of each mapped file or area, largest first.
by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anon]"; next }
       /^Rss:/ { kb[name] += $2 }
       END { for (n in kb) if (kb[n] > 0) printf "%d\t%s\n", kb[n], n }' "$1" | sort -rn
}

# A first start registers the controls; not counted.
start_and_wait "$editor" && stop "$started"
start_and_wait "$editor" || exit 1
grep VmHWM "/proc/$started/status" | awk '{print $2}' >"$work/editor.hwm"
cp "/proc/$started/smaps" "$work/editor.smaps"
stop "$started"
start_and_wait "$build/bin/startup_time" --minimal "$WIDTH" "$HEIGHT" || exit 1
grep VmHWM "/proc/$started/status" | awk '{print $2}' >"$work/minimal.hwm"
cp "/proc/$started/smaps" "$work/minimal.smaps"
stop "$started"

echo "== resident memory $settle s after the window came up (kB): editor, minimal window, difference"
join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.2,2.2 <(by_kind "$work/editor.smaps" | sort) \
  <(by_kind "$work/minimal.smaps" | sort) |
  awk -F'\t' '$1 != "total" {printf "  %-40s %8d %8d %+8d\n", $1, $2, $3, $2 - $3}
               $1 == "total" {t = sprintf("  %-40s %8d %8d %+8d", $1, $2, $3, $2 - $3)} END {print t}'
printf "  %-40s %8d %8d\n" "peak (VmHWM)" "$(cat "$work/editor.hwm")" "$(cat "$work/minimal.hwm")"
echo "== the editor's largest mappings (kB)"
by_mapping "$work/editor.smaps" | head -15 | awk -F'\t' '{printf "  %8d %s\n", $1, $2}'

if command -v heaptrack >/dev/null && command -v heaptrack_print >/dev/null; then
  heaptrack -o "$work/heap" "$editor" >/dev/null 2>&1 &
  ht=$!
  pids+=("$ht")
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name . 2>/dev/null | tail -1)
    [ -n "$id" ] && break
    sleep 0.05
  done
  sleep "$settle"
  [ -n "$id" ] && kill "$(xdotool getwindowpid "$id")" 2>/dev/null
  wait "$ht" 2>/dev/null
  file=$(ls "$work"/heap*.zst "$work"/heap*.gz 2>/dev/null | head -1)
  if [ -n "$file" ]; then
    echo "== heap at its peak, by the program's own outermost functions (kB)"
    heaptrack_print -f "$file" -p 0 -a 0 -T 0 -l 0 --flamegraph-cost-type peak -F "$work/stacks" >/dev/null 2>&1
    # A stack is "outermost;...;innermost cost": charge it to the innermost
    # frame of the program's own sources, or to the library frame that allocated.
    awk '{
           cost = $NF; sub(/ [0-9]+$/, "")
           n = split($0, f, ";"); key = ""
           for (i = n; i >= 1; --i) if (f[i] ~ /\.(cpp|h)\)/ && f[i] !~ /\/usr\//) { key = f[i]; break }
           if (key == "") key = "(libraries) " f[n]
           kb[key] += cost / 1024; total += cost / 1024
         }
         END { for (k in kb) printf "%d\t%s\n", kb[k], k; printf "%d\t(total)\n", total }' "$work/stacks" |
      sort -rn | head -20 | awk -F'\t' '{printf "  %8d %s\n", $1, substr($2, 1, 110)}'
  fi
else
  echo "(heaptrack is not installed: no heap breakdown)"
fi
