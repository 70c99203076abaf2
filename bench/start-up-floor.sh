#!/usr/bin/env bash
# The program's start-up beside the floor under it: the time from starting a program to
# its main window mapped on the screen, for
#   wx floor:  a wxWidgets frame of the main window's shape (menu bar, toolbar, tree,
#              list, status bar) and nothing else (bench/start-up/minimal_wx_frame.cpp),
#   GTK floor: the same window on GTK 3 alone (bench/start-up/minimal_gtk_window.c),
#   Thunar:    a GTK file manager opening a folder,
#   program:   ours, as a new user starts it (a fresh home),
# each started in turns, every one on a fresh home, on one display with a desktop's buses
# (a session bus and the accessibility bus, bench/start-up/desktop-buses). Prints the
# median of the runs for each and what ours takes over each floor.
#   bench/start-up-floor.sh [build folder] [runs] [last folder...]
# Each last folder given adds a start of ours whose settings name it as the folder the
# person left the program in (bench/idle-program.sh makes such folders: 100000 files,
# large PDF files).
# Needs: Xvfb, openbox, dbus-run-session, at-spi2-core, thunar; the bench targets built
# (cmake --build BUILD --target velmora-pdf-manager bench_start_floor_wx
# bench_start_floor_gtk bench_wait_for_window). The goal: ours within 0.5 s.
set -euo pipefail

build=${1:-build}
runs=${2:-7}
shift $(($# < 2 ? $# : 2))
lasts=("$@")
here=$(cd "$(dirname "$0")" && pwd)
program="$build/velmora-pdf-manager"
for needed in "$program" "$build/bench/bench_start_floor_wx" "$build/bench/bench_start_floor_gtk" \
              "$build/bench/bench_wait_for_window"; do
  [ -x "$needed" ] || { echo "build $needed first" >&2; exit 1; }
done
command -v thunar >/dev/null || { echo "thunar is not installed" >&2; exit 1; }
build=$(cd "$build" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/start-up-floor" "$work/runtime"
chmod 700 "$work/runtime"

# Runs on the display with the buses: every program once per run, in turns, so a change
# of load falls on all of them alike. Round 0 is not counted: it leaves the display and
# the file caches as a desktop in use has them. The first GTK program on a new display
# loads OpenGL (Mesa, LLVM) to choose its visuals and stores them on the root window;
# every later one reads them from there.
cat >"$work/measure" <<'EOF2'
#!/usr/bin/env bash
set -uo pipefail
build=$1 work=$2 runs=$3
shift 3
title="Velmora PDF Manager (Standard Edition)"
names=("wx floor" "GTK floor" "Thunar" "program")
titles=("Start-up floor (wxWidgets)" "Start-up floor (GTK)" "start-up-floor - Thunar" "$title")
commands=("$build/bench/bench_start_floor_wx" "$build/bench/bench_start_floor_gtk"
          "thunar $work/start-up-floor" "$build/velmora-pdf-manager")
lasts=("" "" "" "")
for last in "$@"; do
  names+=("program, last folder $(basename "$last")")
  titles+=("$title")
  commands+=("$build/velmora-pdf-manager")
  lasts+=("$last")
done
export XDG_RUNTIME_DIR=$work/runtime
for ((run = 0; run <= runs; run++)); do
  for i in "${!names[@]}"; do
    home=$(mktemp -d "$work/home.XXXX")
    mkdir -p "$home/config" "$home/data" "$home/cache"
    if [ -n "${lasts[$i]}" ]; then
      mkdir -p "$home/config/Brenholt Software"
      printf '[Address Bar]\nMRU List=%s\n' "${lasts[$i]}" >"$home/config/Brenholt Software/$title.conf"
    fi
    start=$(date +%s.%N)
    # shellcheck disable=SC2086 # the command's words
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
      ${commands[$i]} >"$home/out" 2>&1 &
    pid=$!
    if ! shown=$("$build/bench/bench_wait_for_window" "${titles[$i]}" "$pid"); then
      echo "${names[$i]}: the window did not show" >&2
      cat "$home/out" >&2
      kill "$pid" 2>/dev/null
      exit 1
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    ((run > 0)) && echo "${names[$i]} $start $shown" >>"$work/times"
    rm -rf "$home"
  done
done
EOF2
chmod +x "$work/measure"

echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
"$here/../tests/support/own-display" -- "$here/start-up/desktop-buses" -- \
  "$work/measure" "$build" "$work" "$runs" "${lasts[@]}" 2>"$work/warnings" || { cat "$work/warnings" >&2; exit 1; }
python3 - "$work/times" "$runs" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    name, start, shown = line.rstrip("\n").rsplit(" ", 2)
    times.setdefault(name, []).append(float(shown) - float(start))
median = {name: statistics.median(values) for name, values in times.items()}
print(f"start-up to the window, median of {sys.argv[2]} runs:")
for name, value in median.items():
    print(f"  {name + ':':<11} {value:.3f} s (fastest {min(times[name]):.3f} s)")
for name in [n for n in median if n.startswith("program, ")]:
    print(f"  {name} over wx floor: {median[name] - median['wx floor']:+.3f} s")
ours = median["program"]
for name in ("wx floor", "GTK floor", "Thunar"):
    print(f"  program over {name}: {ours - median[name]:+.3f} s")
print(f"  0.5 s against the wx floor: {0.5 - median['wx floor']:+.3f} s to spare")
PY
