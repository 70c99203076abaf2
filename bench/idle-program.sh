#!/usr/bin/env bash
# Starts the program as a new user would (a fresh home, nothing in its settings) on a
# display of its own and prints the time until its main window is shown, then its
# memory after it has stood idle a few seconds: resident (all its pages in memory, what
# /usr/bin/time would call its peak) and anonymous (its own data: heaps and stacks, not
# the pages of the files it maps).
#   bench/idle-program.sh [build folder] [seconds idle]
# Needs: Xvfb, openbox, xwininfo (x11-utils). Meant to be run side by side on two builds
# (bench/side-by-side.sh), e.g. the same tree built with and without an option.
set -euo pipefail

build=${1:-build}
idle=${2:-5}
program="$build/velmora-pdf-manager"
[ -x "$program" ] || { echo "build $program first: cmake --build $build --target velmora-pdf-manager" >&2; exit 1; }
command -v xwininfo >/dev/null || { echo "xwininfo is not installed (x11-utils)" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/config" "$work/home/data"
title="Velmora PDF Manager (Standard Edition)"

# Runs on the private display: starts the program, waits for its window, measures.
cat >"$work/measure" <<'EOF'
#!/usr/bin/env bash
set -uo pipefail
program=$1 home=$2 idle=$3 title=$4
start=$(date +%s.%N)
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home \
  "$program" >"$home/out" 2>&1 &
pid=$!
shown=""
for _ in $(seq 1 600); do
  if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\": ("; then shown=$(date +%s.%N); break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
[ -n "$shown" ] || { echo "the window did not show" >&2; cat "$home/out" >&2; kill "$pid" 2>/dev/null; exit 1; }
sleep "$idle"
rss=$(awk '/^Rss:/ { print $2 }' "/proc/$pid/smaps_rollup")
anonymous=$(awk '/^Anonymous:/ { print $2 }' "/proc/$pid/smaps_rollup")
kill "$pid"
wait "$pid" 2>/dev/null
awk -v s="$start" -v e="$shown" 'BEGIN { printf "start-up to the window: %.2f s\n", e - s }'
awk -v r="$rss" -v a="$anonymous" -v i="$idle" 'BEGIN { printf "idle %d s: resident %.1f MB, anonymous %.1f MB\n", i, r / 1024, a / 1024 }'
EOF
chmod +x "$work/measure"
echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
"$here/../tests/support/own-display" -- "$work/measure" "$program" "$work/home" "$idle" "$title"
