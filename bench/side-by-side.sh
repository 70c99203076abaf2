#!/usr/bin/env bash
# Runs one benchmark script on two build folders in turns (A B, then B A, ...) and
# prints every figure of its output as the median over the runs for each build, with
# their ratio: the same tree built two ways (say with and without an option), measured
# in one run under the same load.
#   bench/side-by-side.sh <build A> <build B> <runs> <script> [script arguments after the build folder]
# e.g. bench/side-by-side.sh build build-off 3 bench/images-to-pdf.sh
# Lines are matched by their place in the output, so the script must print the same
# lines each time; a line whose text differs between the runs is shown as the first
# run printed it. Needs python3.
set -euo pipefail

[ $# -ge 4 ] || { echo "usage: $0 <build A> <build B> <runs> <script> [arguments...]" >&2; exit 2; }
a=$1
b=$2
runs=$3
script=$4
shift 4
command -v python3 >/dev/null || { echo "python3 is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "$script: $a against $b, $runs runs each in turns; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((run = 1; run <= runs; run++)); do
  if ((run % 2)); then order=("$a" "$b"); else order=("$b" "$a"); fi
  for build in "${order[@]}"; do
    side=$([ "$build" = "$a" ] && echo A || echo B)
    bash "$script" "$build" "$@" >"$work/$side.$run" 2>&1 || { echo "$script failed on $build:" >&2; tail -5 "$work/$side.$run" >&2; exit 1; }
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work" "$runs" "$a" "$b" <<'PY'
import re, statistics, sys
work, runs, name_a, name_b = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
number = re.compile(r'-?\d+(?:\.\d+)?')

def read(side):
    return [open(f"{work}/{side}.{run}").read().splitlines() for run in range(1, runs + 1)]

def medians(outputs):
    """Each line of the first run with every number the median of the runs' numbers."""
    lines = []
    for i, line in enumerate(outputs[0]):
        shape = number.sub('#', line)
        same = [o[i] for o in outputs if i < len(o) and number.sub('#', o[i]) == shape]
        values = [[float(v) for v in number.findall(l)] for l in same]
        lines.append((shape, [statistics.median(column) for column in zip(*values)], line))
    return lines

def show(shape, values, decimals):
    parts = shape.split('#')
    out = parts[0]
    for value, places, rest in zip(values, decimals, parts[1:]):
        out += f"{value:.{places}f}" + rest
    return out

A, B = medians(read('A')), medians(read('B'))
width = max(len(name_a), len(name_b), len('ratio'))
for (shape, va, raw), (shape_b, vb, _) in zip(A, B):
    if not va or shape != shape_b:
        print(raw)
        continue
    decimals = [len(v.split('.')[1]) if '.' in v else 0 for v in number.findall(raw)]
    print(f"{name_a:<{width}} | {show(shape, va, decimals)}")
    print(f"{name_b:<{width}} | {show(shape, vb, decimals)}")
    ratios = ['%.2f' % (x / y) if y else '-' for x, y in zip(va, vb)]
    print(f"{'ratio':<{width}} | " + ' '.join(ratios))
PY
