#!/usr/bin/env bash
# Enters a folder of many files in the right-hand file list and leaves it again, in each
# view mode, on a display of its own; prints the time until the window has shown its
# first rows and all of them, the longest the window's thread was away from its events
# meanwhile, the most threads, then the time of a sort and a view change at the big
# folder, and the peak memory; beside them the time `ls -l` takes on the same folder.
#   bench/right-list.sh [build folder] [files ...]     (files: 100000 300000)
# The goals: first rows within 0.2 s and all rows within `ls -l`'s time in every mode,
# the window's thread never away for more than 0.1 s, memory at most 150 MB at 300000
# files; a sort or a view change within 0.5 s at 100000.
set -euo pipefail

build=${1:-build}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100000 300000)
driver="$build/bench/bench_right_list"
[ -x "$driver" ] || { echo "build $driver first: cmake --build $build --target bench_right_list" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exts=(jpg png gif tif txt)
for files in "${counts[@]}"; do
  rm -rf "$work/big" "$work/small"
  mkdir -p "$work/big" "$work/small"
  echo "== $files files"
  (cd "$work/big" && for ((i = 0; i < files; i++)); do printf -v n 'file%06d' "$i"; : >"$n.${exts[i % 5]}"; done)
  : >"$work/small/one.jpg"
  echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
  start=$(date +%s%N)
  ls -l "$work/big" >/dev/null
  took=$((($(date +%s%N) - start) / 1000000))
  printf 'ls -l %d.%03d s\n' $((took / 1000)) $((took % 1000))
  # The toolkit's warnings go aside: the figures alone, the same lines each run, so that
  # bench/side-by-side.sh can set two builds' runs beside each other.
  "$here/../tests/support/own-display" -- "$driver" "$work/big" "$work/small" 2>"$work/warnings" ||
    { cat "$work/warnings" >&2; exit 1; }
done
