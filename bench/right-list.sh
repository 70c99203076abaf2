#!/usr/bin/env bash
# Enters a folder of many files in the right-hand file list and leaves it again, in each
# view mode, on a display of its own; prints the time until the window has shown its
# first rows and all of them, then the time of a sort and a view change at the big
# folder, and the peak memory.
#   bench/right-list.sh [build folder] [files]
# The goals at 100000 files: first rows within 0.2 s, all rows within 1.0 s in every
# mode; a sort or a view change within 0.5 s.
set -euo pipefail

build=${1:-build}
files=${2:-100000}
driver="$build/bench/bench_right_list"
[ -x "$driver" ] || { echo "build $driver first: cmake --build $build --target bench_right_list" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/big" "$work/small"
echo "Generating $files files ..."
exts=(jpg png gif tif txt)
(cd "$work/big" && for ((i = 0; i < files; i++)); do printf -v n 'file%06d' "$i"; : >"$n.${exts[i % 5]}"; done)
: >"$work/small/one.jpg"
echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
# The toolkit's warnings go aside: the figures alone, the same lines each run, so that
# bench/side-by-side.sh can set two builds' runs beside each other.
"$here/../tests/support/own-display" -- "$driver" "$work/big" "$work/small" 2>"$work/warnings" ||
  { cat "$work/warnings" >&2; exit 1; }
