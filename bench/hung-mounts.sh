#!/usr/bin/env bash
# The real program beside mounts that do not answer: for each count of mounts given,
# a preloaded test double (tests/support/hold-folder.c) shows that many folders as
# mounts of their own whose every call is held; three folders of each are typed into
# the address bar, one after another, so that each way's reading sticks on its mount.
# Then a local folder of three pictures is typed in and Build > Build all files to PDF
# started. Prints the readings held, the program's threads and resident memory with
# the readings stuck, and the time from the build's key to its three PDF files.
#   bench/hung-mounts.sh [build folder] [mount counts...]     (default: build 30 100)
# Runs on a display of its own (tests/support/own-display). The goals: the local build
# done within a second of its key, the threads at most 64 and one per mount.
# Needs: Xvfb, openbox, xdotool, ImageMagick's convert; the build's test double
# (cmake --build build --target velmora_test_hold_folder).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VELMORA_HUNG_MOUNTS_DISPLAY:-}" ]; then
  VELMORA_HUNG_MOUNTS_DISPLAY=1 exec "$here/../tests/support/own-display" -- "$0" "$@"
fi
build=$(cd "${1:-build}" && pwd)
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(30 100)
program="$build/velmora-pdf-manager"
double="$build/tests/libvelmora_test_hold_folder.so"
[ -x "$program" ] && [ -f "$double" ] || {
  echo "build the program and the double first: cmake --build $build --target velmora-pdf-manager velmora_test_hold_folder" >&2
  exit 1
}
for tool in xdotool convert; do command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 1; }; done

now_ms() { echo $(($(date +%s%N) / 1000000)); }
facts() { echo "threads $(awk '/^Threads/ {print $2}' /proc/$1/status), resident $(awk '/^VmRSS/ {printf "%.0f MB", $2 / 1024}' /proc/$1/status)"; }

for mounts in "${counts[@]}"; do
  work=$(mktemp -d)
  mkdir -p "$work/files" "$work/config/Brenholt Software"
  for name in a b c; do convert -size 30x20 xc:red "$work/files/$name.png"; done
  held=""
  for i in $(seq 1 "$mounts"); do
    mkdir -p "$work/m$i/f0" "$work/m$i/f1" "$work/m$i/f2"
    held="$held:$work/m$i"
  done
  printf '[Address Bar]\nMRU List=%s\n' "$work/files" \
    >"$work/config/Brenholt Software/Velmora PDF Manager (Standard Edition).conf"
  (cd "$work" && exec env HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
    LD_PRELOAD="$double" VELMORA_HOLD_FOLDER="${held#:}" VELMORA_HOLD_RELEASE="$work/release" \
    VELMORA_HOLD_LOG="$work/hold.log" VELMORA_HOLD_BELOW=1 VELMORA_HOLD_MOUNTS=1 "$program" >"$work/program.log" 2>&1) &
  pid=$!
  for _ in $(seq 1 100); do xdotool search --name "Velmora PDF Manager" >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 3  # the tree walks to the last folder, the list reads it
  xdotool key Tab
  sleep 0.5
  for i in $(seq 1 "$mounts"); do
    for f in 0 1 2; do
      xdotool key ctrl+a
      xdotool type --delay 2 "$work/m$i/f$f"
      xdotool key Return
    done
  done
  sleep 3
  echo "$mounts mounts: $(grep -c ' held ' "$work/hold.log") readings held on $(grep ' held ' "$work/hold.log" | grep -o "$work/m[0-9]*" | sort -u | wc -l) mounts; $(facts $pid)"
  xdotool key ctrl+a
  xdotool type --delay 2 "$work/files"
  xdotool key Return
  sleep 2
  xdotool key alt+b
  sleep 0.3
  start=$(now_ms)
  xdotool key a
  for _ in $(seq 1 600); do [ -f "$work/files/a.pdf" ] && [ -f "$work/files/b.pdf" ] && [ -f "$work/files/c.pdf" ] && break; sleep 0.02; done
  if [ -f "$work/files/c.pdf" ]; then
    echo "  the local build's three files $(($(now_ms) - start)) ms after its key; $(facts $pid)"
  else
    echo "  the local build did not end within 12 s of its key"
  fi
  touch "$work/release"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  rm -rf "$work"
done
