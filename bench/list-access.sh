#!/usr/bin/env bash
# One list of many rows shown the program's way (a self-drawn list with accessible
# objects of its own) and the toolkit's native way (wxDataViewCtrl, a virtual model),
# on a display of its own: the time to fill and show it, to scroll through it, and what
# a screen reader reads of each.
#   bench/list-access.sh [build folder] [rows]
set -euo pipefail

build=${1:-build}
rows=${2:-100000}
driver="$build/bench/bench_list_access"
[ -x "$driver" ] || { echo "build $driver first: cmake --build $build --target bench_list_access" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
"$here/../tests/support/own-display" -- "$driver" "$rows"
