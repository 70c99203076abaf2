#!/usr/bin/env bash
# Enters a folder of many files in the right-hand file list and leaves it again, in each
# view mode, on a display of its own; prints the time until the window has shown its
# first rows and all of them, the longest the window's thread was away from its events
# meanwhile, the most threads, then the time of a sort and a view change at the big
# folder, and the peak memory; beside them the time `ls -l` takes on the same folder.
# Then the real program, beside a CPU hog of 16 loops, is measured from outside: in each
# view mode the big folder is typed into its address bar, and while the rows come (and,
# in Details, while a click on the Name header sorts them) the pointer is moved between
# two toolbar buttons every 50 ms; the longest time from a move to the button's hover
# drawing is the longest the window left a person without an answer; then the program's
# peak memory. Beside it, in
# Details, the same over the window standing idle: what the machine and the hog alone cost.
#   bench/right-list.sh [build folder] [files ...]     (files: 100000 300000)
# The folders are made once under /tmp/velmora-bench-right-list (or $VELMORA_BENCH_CACHE,
# a path of lower-case letters, digits, '/', '-' and '.', as it is typed) and used again
# by later runs. The pointer's probe is the build folder's bench/bench_hover_probe, or
# $VELMORA_BENCH_PROBE (to measure a build made before the probe existed).
# Needs: Xvfb, openbox, xdotool.
# The goals: first rows within 0.2 s and all rows within `ls -l`'s time in every mode,
# the window's thread never away for more than 0.1 s, memory at most 150 MB at 300000
# files; a sort or a view change within 0.5 s at 100000; from outside, every answer
# within 0.1 s beside the hog.
set -euo pipefail

build=${1:-build}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100000 300000)
driver="$build/bench/bench_right_list"
program="$build/velmora-pdf-manager"
probe=${VELMORA_BENCH_PROBE:-$build/bench/bench_hover_probe}
for needed in "$driver" "$program" "$probe"; do
  [ -x "$needed" ] || { echo "build $needed first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "xdotool is not installed" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
hogs=()
trap 'for hog in "${hogs[@]}"; do kill "$hog" 2>/dev/null; done; rm -rf "$work"' EXIT
cache=${VELMORA_BENCH_CACHE:-/tmp/velmora-bench-right-list}
title="Velmora PDF Manager"
mkdir -p "$cache/empty" "$work/small"
: >"$work/small/one.jpg"

# Runs on the private display: starts the program in an empty folder, waits until it
# stands idle, then enters the big folder and sorts it while the probe moves the pointer.
cat >"$work/measure" <<'EOF'
#!/usr/bin/env bash
set -uo pipefail
program=$1 probe=$2 home=$3 big=$4 title=$5 sort=$6
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home \
  "$program" >"$home/out" 2>&1 &
pid=$!
id=""
deadline=$((SECONDS + 60))
while [ -z "$id" ] && [ $SECONDS -lt $deadline ]; do
  sleep 0.1
  id=$(xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -1)
done
[ -n "$id" ] || { echo "the window did not show" >&2; cat "$home/out" >&2; kill "$pid"; exit 1; }
sleep 3
eval "$(xdotool getwindowgeometry --shell "$id")"
# The first two buttons of the first toolbar (Load Settings, Save Settings), the address
# field, the status bar's total and the Name header, in the window of 1000 x 700 a new
# profile opens.
buttons=($((X + 70)) $((Y + 19)) $((X + 190)) $((Y + 19)))
# What the machine and the hog alone cost an answer: the window idle, as long as rows
# take to arrive.
if [ "$sort" = 1 ]; then
  printf '  window idle   '
  "$probe" "$pid" "${buttons[@]}" idle 15
fi
printf '  rows arrive   '
"$probe" "$pid" "${buttons[@]}" enter $((X + 270)) $((Y + 83)) $((X + 150)) $((Y + HEIGHT - 31)) "$big"
if [ "$sort" = 1 ]; then
  printf '  header click  '
  "$probe" "$pid" "${buttons[@]}" click $((X + 300)) $((Y + 120))
fi
printf '  peak memory   %s MB\n' "$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")"
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
EOF
chmod +x "$work/measure"

modes=("Details 32822" "List 32820" "Tiles 32816" "Small icons 32818")
exts=(jpg png gif tif txt)
for files in "${counts[@]}"; do
  big="$cache/files-$files"
  if [ ! -e "$big.done" ]; then
    rm -rf "$big" && mkdir -p "$big"
    (cd "$big" && for ((i = 0; i < files; i++)); do printf -v n 'file%06d' "$i"; : >"$n.${exts[i % 5]}"; done)
    : >"$big.done"
  fi
  echo "== $files files"
  echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
  start=$(date +%s%N)
  ls -l "$big" >/dev/null
  took=$((($(date +%s%N) - start) / 1000000))
  printf 'ls -l %d.%03d s\n' $((took / 1000)) $((took % 1000))
  # The toolkit's warnings go aside: the figures alone, the same lines each run, so that
  # bench/side-by-side.sh can set two builds' runs beside each other.
  "$here/../tests/support/own-display" -- "$driver" "$big" "$work/small" 2>"$work/warnings" ||
    { cat "$work/warnings" >&2; exit 1; }

  for ((i = 0; i < 16; i++)); do
    (while :; do :; done) &
    hogs+=($!)
  done
  echo "from outside, beside 16 loops (load average $(cut -d' ' -f1 /proc/loadavg)):"
  for mode in "${modes[@]}"; do
    name=${mode% *}
    home=$(mktemp -d "$work/home.XXXX")
    mkdir -p "$home/config/Brenholt Software" "$home/data"
    printf '[Address Bar]\nMRU List=%s\n[Main Frame]\nViewMode_FileListViewMode=%s\n' "$cache/empty" "${mode##* }" \
      >"$home/config/Brenholt Software/$title (Standard Edition).conf"
    echo "$name"
    "$here/../tests/support/own-display" -- "$work/measure" "$program" "$probe" "$home" "$big" "$title" \
      "$([ "$name" = Details ] && echo 1 || echo 0)" 2>"$work/warnings" || { cat "$work/warnings" >&2; exit 1; }
  done
  for hog in "${hogs[@]}"; do kill "$hog" 2>/dev/null; done
  hogs=()
done
