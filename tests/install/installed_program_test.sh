#!/usr/bin/env bash
# An installed copy of the program runs on its own. Installs the build into a
# fresh prefix, checks the layout and that every installed binary finds the
# program's own libraries inside the prefix, then starts the installed
# program offscreen on the emulated unit, as on a first start (no settings,
# no registered controls), and checks that it loads every control module it
# hosts from the installed module folder and reads every dialog's records:
# at start-up the program names on stderr each record file and module it
# cannot load. The same start with a record file or a module taken out of
# the installation shows that the program looks there and nowhere else.
#
#   installed_program_test.sh <build> <unitsim> <records> <bindir> <moduledir> <datadir>
#     <records>   the dialogs' record sets kept with the sources (<set>/<id>.dlginit)
#     <bindir> <moduledir> <datadir>   the install folders, relative to the prefix
set -uo pipefail
build=$1 unitsim=$2 records=$3 bindir=$4 moduledir=$5 datadir=$6

# The modules the program's dialogs host, and every module the build installs.
hosted=(Hfader Vfader Bandgrid Keyshift Pagebar2)
installed=("${hosted[@]}" Pagebar)

work=$(mktemp -d)
program_pid=""
unit_pid=""
unit_in=""
stop_program() {
  if [ -n "$program_pid" ]; then
    kill -TERM "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
    program_pid=""
  fi
}
stop_unit() {
  if [ -n "$unit_pid" ]; then
    echo quit >&"$unit_in" 2>/dev/null
    exec {unit_in}>&-
    wait "$unit_pid" 2>/dev/null
    unit_pid=""
  fi
}
trap 'stop_program; stop_unit; rm -rf "$work"' EXIT

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install $build --prefix $prefix"
  exit 1
fi
program=$prefix/$bindir/Sonvara
modules=$prefix/$moduledir

# --- Layout -------------------------------------------------------------
[ -x "$program" ] || fail "no program at $program"
for m in "${installed[@]}"; do
  [ -f "$modules/lib$m.so" ] || fail "control module lib$m.so not installed in $moduledir"
done
record_count=0
for file in "$records"/*/*.dlginit; do
  name=${file#"$records"/}
  cmp -s "$file" "$prefix/$datadir/dlginit/$name" || fail "dialog records $name not installed in $datadir/dlginit"
  record_count=$((record_count + 1))
done
((record_count > 0)) || fail "no dialog records found in $records"

# --- Libraries: found inside the prefix, through $ORIGIN ----------------
for elf in "$program" "$modules"/*.so; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [[ "$runpath" == '$ORIGIN'* && "$runpath" != *:/* ]] ||
    fail "${elf#"$prefix"/} has RUNPATH '$runpath', not one relative to \$ORIGIN"
  resolved=$(env -u LD_LIBRARY_PATH ldd "$elf")
  if grep -q "not found" <<<"$resolved"; then
    fail "${elf#"$prefix"/} misses libraries:"
    grep "not found" <<<"$resolved" | sed 's/^/  /'
  fi
  for lib in libSonlink.so libplatform.so libPagebarCommon.so; do
    where=$(awk -v lib="$lib" '$1 == lib {print $3}' <<<"$resolved")
    if [ -n "$where" ] && [ "$(realpath -m "$where")" != "$(realpath -m "$modules/$lib")" ]; then
      fail "${elf#"$prefix"/} takes $lib from $where, not from the installation"
    elif [ -z "$where" ] && [ "$elf" = "$program" ] && [ "$lib" != libPagebarCommon.so ]; then
      fail "the program does not load $lib"
    fi
  done
done

# --- Start-up -------------------------------------------------------------
# Hosted modules the running program has mapped from the installed folder.
mapped_modules() {
  local m count=0
  for m in "${hosted[@]}"; do
    grep -qF "$modules/lib$m.so" "/proc/$program_pid/maps" 2>/dev/null && count=$((count + 1))
  done
  echo "$count"
}

# run_case <name> <stderr pattern or empty>: starts the installed program on
# a fresh emulated unit as on a first start and waits (up to a minute) until
# it has loaded every hosted module, or has written the expected complaint,
# or has ended. Leaves its stderr in $work/<name>/stderr.
run_case() {
  local name=$1 expected=$2
  local home=$work/$name
  mkdir -p "$home"
  coproc UNIT { exec "$unitsim"; }
  unit_pid=$UNIT_PID
  exec {unit_in}>&"${UNIT[1]}"
  local tag slave=""
  read -r -t 10 tag slave <&"${UNIT[0]}" && [ "$tag" = PTY ] || slave=""
  if [ -z "$slave" ]; then
    fail "$name: the emulated unit did not start"
    stop_unit
    return
  fi
  env -u SONVARA_DLGINIT_DIR -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    SONVARA_CONFIG_HOME="$home/config" SONVARA_RUNTIME_DIR="$home/run" \
    SONVARA_CONTROL_REGISTRY="$home/controls.reg" COM1="$slave" \
    "$program" >"$home/stdout" 2>"$home/stderr" &
  program_pid=$!
  local ready=""
  for _ in $(seq 1 600); do
    kill -0 "$program_pid" 2>/dev/null || break
    if [ -n "$expected" ]; then
      grep -qF -- "$expected" "$home/stderr" && ready=yes && break
    elif [ "$(mapped_modules)" -eq "${#hosted[@]}" ]; then
      ready=yes
      break
    fi
    sleep 0.1
  done
  if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    fail "$name: the program ended at start-up (status $?)"
    program_pid=""
  elif [ -z "$ready" ]; then
    fail "$name: within a minute the program neither loaded every hosted module nor said '$expected'" \
      "(modules loaded: $(mapped_modules) of ${#hosted[@]})"
  fi
  stop_program
  stop_unit
}

# The complete installation: every module loads from the installed folder,
# nothing is named on stderr.
run_case complete ""
if [ -s "$work/complete/stderr" ]; then
  fail "complete: the installed program printed on stderr:"
  sed 's/^/  /' "$work/complete/stderr"
fi

# Something taken out of the installation is named, by its installed path.
# Each row: case name, file taken out (relative to the prefix, a glob), what
# stderr must say.
cases=(
  "no-records|$datadir/dlginit/*/301.dlginit|records of dialog 301 from $prefix/$datadir/dlginit/"
  "no-module|$moduledir/libBandgrid.so|cannot load control module $modules/libBandgrid.so"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name taken expected <<<"$row"
  mkdir -p "$work/aside/$name"
  moved=()
  for f in "$prefix"/$taken; do
    rel=${f#"$prefix"/}
    mkdir -p "$work/aside/$name/$(dirname "$rel")"
    mv "$f" "$work/aside/$name/$rel" && moved+=("$rel")
  done
  ((${#moved[@]} > 0)) || fail "$name: nothing matched $taken"
  run_case "$name" "$expected"
  for rel in "${moved[@]}"; do
    mv "$work/aside/$name/$rel" "$prefix/$rel"
  done
done

((failed == 0)) || exit 1
echo "installed program: layout, libraries and start-up from $prefix are right"
