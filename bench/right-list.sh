#!/usr/bin/env bash
# Enters a folder of many files in the right-hand file list and leaves it again, in each
# view mode, on a display of its own; prints the time until the window has shown each.
#   bench/right-list.sh [build folder] [files]
# The goal: entering and leaving a folder of 10000 files under a second in every mode.
set -euo pipefail

build=${1:-build}
files=${2:-10000}
driver="$build/bench/bench_right_list"
[ -x "$driver" ] || { echo "build $driver first: cmake --build $build --target bench_right_list" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/big" "$work/small"
echo "Generating $files files ..."
exts=(jpg png gif tif txt)
(cd "$work/big" && for ((i = 0; i < files; i++)); do : >"file$(printf %05d "$i").${exts[i % 5]}"; done)
: >"$work/small/one.jpg"
"$here/../tests/support/own-display" -- "$driver" "$work/big" "$work/small"
