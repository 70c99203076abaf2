#!/usr/bin/env bash
# The real program beside mounts that do not answer: for each count of mounts given, that
# many folders become mounts whose every call is held. Where /dev/fuse and fusermount3
# work, they are real FUSE mounts of bench/hung-fuse.c (bench_hung_fuse), made in a
# mount namespace of the script's own when it runs as root, so that nothing else on the
# machine meets them; else (or with --double) a preloaded test double
# (tests/support/hold-folder.c) shows them to the program alone. Three folders of each
# mount are typed into the address bar, one after another, so that each way's reading
# sticks on its mount. Then a local folder of three pictures is typed in and Build >
# Build all files to PDF started. Prints the readings held, the program's threads and
# resident memory with the readings stuck, the time from the build's key to its window
# or first file (its start) and to its three PDF files (its end), and the time from the
# merger's Add Files key to its chooser, twice.
#   bench/hung-mounts.sh [--fuse|--double] [build folder] [mount counts...]
#                                                        (default: build 30 100)
# Runs on a display of its own (tests/support/own-display). Every mount is released and
# unmounted when the script ends, however it ends. The goals: the local build done
# within a second of its key, the threads at most 64 and one per mount.
# Needs: Xvfb, openbox, xdotool, ImageMagick's convert; the build's FUSE file system
# (cmake --build build --target bench_hung_fuse; fuse3 and libfuse3-dev) or test double
# (--target velmora_test_hold_folder).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
way=${VELMORA_HUNG_MOUNTS_WAY:-}
case "${1:-}" in
  --fuse) way=fuse; shift ;;
  --double) way=double; shift ;;
esac
build=$(cd "${1:-build}" && pwd)
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(30 100)
program="$build/velmora-pdf-manager"
fuse="$build/bench/bench_hung_fuse"
double="$build/tests/libvelmora_test_hold_folder.so"
if [ -z "$way" ]; then
  way=double
  [ -x "$fuse" ] && [ -c /dev/fuse ] && command -v fusermount3 >/dev/null && way=fuse
fi
if [ "$way" = fuse ]; then
  [ -x "$fuse" ] && command -v fusermount3 >/dev/null || {
    echo "build the FUSE file system first (needs fuse3, libfuse3-dev): cmake --build $build --target bench_hung_fuse" >&2
    exit 1
  }
else
  [ -f "$double" ] || { echo "build the double first: cmake --build $build --target velmora_test_hold_folder" >&2; exit 1; }
fi
[ -x "$program" ] || { echo "build the program first: cmake --build $build --target velmora-pdf-manager" >&2; exit 1; }
for tool in xdotool convert; do command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 1; }; done

# The mounts in a namespace of their own: a look at every mount elsewhere (df, a file
# manager, another program's list of drives) never meets them.
if [ "$way" = fuse ] && [ "$(id -u)" = 0 ] && [ -z "${VELMORA_HUNG_MOUNTS_OWN_MOUNTS:-}" ]; then
  VELMORA_HUNG_MOUNTS_OWN_MOUNTS=1 VELMORA_HUNG_MOUNTS_WAY=fuse \
    exec unshare --mount --propagation private -- "$0" "$build" "${counts[@]}"
fi
if [ -z "${VELMORA_HUNG_MOUNTS_DISPLAY:-}" ]; then
  VELMORA_HUNG_MOUNTS_DISPLAY=1 VELMORA_HUNG_MOUNTS_WAY=$way exec "$here/../tests/support/own-display" -- "$0" "$build" "${counts[@]}"
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }
facts() { echo "threads $(awk '/^Threads/ {print $2}' /proc/$1/status), resident $(awk '/^VmRSS/ {printf "%.0f MB", $2 / 1024}' /proc/$1/status)"; }
# The program's threads waiting in a FUSE call.
held_in_fuse() { grep -l '^request_wait_answer' /proc/$1/task/*/wchan 2>/dev/null | wc -l; }

work=""
pid=""
servers=()
# Ends the program and every file system (each held call fails and the server unmounts
# its folder), then unmounts what is left, lazily, before anything is removed. The
# program is waited for only after the servers were told to end: its threads held in
# their calls keep it from ending until they answer.
release() {
  [ -n "$pid" ] && { kill -KILL "$pid" 2>/dev/null || true; }
  [ -n "$work" ] && touch "$work/release"
  for server in "${servers[@]}"; do kill -TERM "$server" 2>/dev/null || true; done
  [ -n "$pid" ] && { wait "$pid" 2>/dev/null || true; }
  pid=""
  for server in "${servers[@]}"; do wait "$server" 2>/dev/null || true; done
  servers=()
  if [ -n "$work" ]; then
    for mount in "$work"/m*; do
      grep -q " $mount fuse" /proc/self/mounts && fusermount3 -u -z "$mount" 2>/dev/null || true
    done
    rm -rf --one-file-system "$work"
  fi
  work=""
}
trap release EXIT
trap 'exit 130' INT TERM HUP

echo "mounts that do not answer: $([ "$way" = fuse ] && echo "FUSE (bench_hung_fuse)" || echo "the preloaded double")"
for mounts in "${counts[@]}"; do
  work=$(mktemp -d)
  mkdir -p "$work/files" "$work/config/Brenholt Software"
  for name in a b c; do convert -size 30x20 xc:red "$work/files/$name.png"; done
  held=""
  for i in $(seq 1 "$mounts"); do
    mkdir -p "$work/m$i"
    if [ "$way" = fuse ]; then
      "$fuse" "$work/m$i" 2>>"$work/fuse.log" &
      servers+=($!)
    else
      mkdir -p "$work/m$i/f0" "$work/m$i/f1" "$work/m$i/f2"
      held="$held:$work/m$i"
    fi
  done
  if [ "$way" = fuse ]; then
    for i in $(seq 1 "$mounts"); do
      for _ in $(seq 1 100); do grep -q " $work/m$i fuse" /proc/self/mounts && break; sleep 0.05; done
      grep -q " $work/m$i fuse" /proc/self/mounts || { echo "mount $i did not come up: $(cat "$work/fuse.log")" >&2; exit 1; }
    done
  fi
  printf '[Address Bar]\nMRU List=%s\n' "$work/files" \
    >"$work/config/Brenholt Software/Velmora PDF Manager (Standard Edition).conf"
  environment=(HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work")
  [ "$way" = fuse ] || environment+=(LD_PRELOAD="$double" VELMORA_HOLD_FOLDER="${held#:}"
    VELMORA_HOLD_RELEASE="$work/release" VELMORA_HOLD_LOG="$work/hold.log" VELMORA_HOLD_BELOW=1 VELMORA_HOLD_MOUNTS=1)
  (cd "$work" && exec env "${environment[@]}" "$program" >"$work/program.log" 2>&1) &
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
  if [ "$way" = fuse ]; then
    echo "$mounts mounts: $(held_in_fuse $pid) threads held in the mounts' calls; $(facts $pid)"
  else
    echo "$mounts mounts: $(grep -c ' held ' "$work/hold.log") readings held on $(grep ' held ' "$work/hold.log" | grep -o "$work/m[0-9]*" | sort -u | wc -l) mounts; $(facts $pid)"
  fi
  xdotool key ctrl+a
  xdotool type --delay 2 "$work/files"
  xdotool key Return
  sleep 2
  xdotool key alt+b
  sleep 0.3
  start=$(now_ms)
  xdotool key a
  began=""
  for _ in $(seq 1 600); do
    if [ -z "$began" ] && { ls "$work/files"/*.pdf >/dev/null 2>&1 ||
      xdotool search --name "Creating Destination PDF File" >/dev/null 2>&1; }; then
      began=$(($(now_ms) - start))
    fi
    [ -f "$work/files/a.pdf" ] && [ -f "$work/files/b.pdf" ] && [ -f "$work/files/c.pdf" ] && break
    sleep 0.02
  done
  if [ -f "$work/files/c.pdf" ]; then
    echo "  the local build began ${began:-?} ms and ended $(($(now_ms) - start)) ms after its key; $(facts $pid)"
  else
    echo "  the local build did not end within 12 s of its key"
  fi
  # The build's end message (Enter closes it), then its window goes.
  for _ in $(seq 1 100); do xdotool search --onlyvisible --name '^Building\.\.\.$' >/dev/null 2>&1 && break; sleep 0.05; done
  xdotool key Return
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Creating Destination PDF File$' >/dev/null 2>&1 || break
    sleep 0.05
  done
  sleep 0.5
  # Tools > PDF Merger, then Add Files twice, a local picture's PDF chosen each time: the
  # time from the key to the chooser (the second one's start folder, the first file's,
  # is looked at before it opens).
  xdotool key alt+t
  sleep 0.3
  xdotool key m
  for _ in $(seq 1 100); do xdotool search --name '^PDF Tools \(Velmora PDF Manager\)$' >/dev/null 2>&1 && break; sleep 0.05; done
  sleep 1
  for file in a b; do
    start=$(now_ms)
    xdotool key alt+a
    opened=""
    for _ in $(seq 1 250); do
      xdotool search --onlyvisible --name '^Add Files$' >/dev/null 2>&1 && { opened=$(($(now_ms) - start)); break; }
      sleep 0.02
    done
    if [ -z "$opened" ]; then
      echo "  Add Files ($file.pdf): no chooser within 5 s of its key"
      break
    fi
    sleep 0.5
    xdotool type --delay 2 "$work/files/$file.pdf"
    sleep 0.3
    xdotool key Return
    echo "  Add Files ($file.pdf): the chooser ${opened} ms after its key; $(facts $pid)"
    sleep 1
  done
  release
done
