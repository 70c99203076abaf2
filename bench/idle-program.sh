#!/usr/bin/env bash
# Starts the program as a new user would (a fresh home, nothing in its settings) on a
# display of its own and prints the time until its main window is shown, then its
# memory after it has stood idle a few seconds: resident (all its pages in memory, what
# /usr/bin/time would call its peak), anonymous (its own data: heaps and stacks, not
# the pages of the files it maps) and its peak so far. Then the same twice more with
# the last folder (the address bar's) holding many files, and holding large PDF files.
#   bench/idle-program.sh [build folder] [seconds idle] [files] [large PDF files]
# The two folders are made once under /tmp/velmora-bench-start-up (or
# $VELMORA_BENCH_CACHE) and used again by later runs. The window counts as shown once it
# is mapped on the screen.
# Needs: Xvfb, openbox, xwininfo (x11-utils), python3. Meant to be run side by side on
# two builds (bench/side-by-side.sh), e.g. the same tree built with and without an
# option. The goals: the window within 0.5 s whatever the last folder holds; at most
# 150 MB with 100000 files in it.
set -euo pipefail

build=${1:-build}
idle=${2:-5}
files=${3:-100000}
large=${4:-28}
program="$build/velmora-pdf-manager"
[ -x "$program" ] || { echo "build $program first: cmake --build $build --target velmora-pdf-manager" >&2; exit 1; }
command -v xwininfo >/dev/null || { echo "xwininfo is not installed (x11-utils)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is not installed" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
title="Velmora PDF Manager (Standard Edition)"

# The folders the program finds as its last one, made once and kept in /tmp for the
# next runs (and the other build of a side-by-side run): 100000 files take a while.
cache=${VELMORA_BENCH_CACHE:-/tmp/velmora-bench-start-up}
many="$cache/many-$files"
large_folder="$cache/large-$large"
if [ ! -e "$many.done" ]; then
  rm -rf "$many" && mkdir -p "$many"
  exts=(jpg png gif tif txt)
  (cd "$many" && for ((i = 0; i < files; i++)); do printf -v n 'file%06d' "$i"; : >"$n.${exts[i % 5]}"; done)
  : >"$many.done"
fi
if [ ! -e "$large_folder.done" ]; then
rm -rf "$large_folder" && mkdir -p "$large_folder"
# A PDF file of 6000 pages with a little text on each (about 3 MB), copied.
python3 - "$large_folder/report 01.pdf" <<'PY'
import sys
pages = 6000
objects = {1: b"<< /Type /Catalog /Pages 2 0 R >>", 3: b"<< /Title (Large report) /Author (Bench) >>",
           4: b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}
kids = []
for i in range(pages):
    page, content = 5 + 2 * i, 6 + 2 * i
    kids.append(b"%d 0 R" % page)
    text = b"BT /F1 12 Tf 72 720 Td (Page %d of the large report, with some words to fill it.) Tj ET\n" % (i + 1)
    text += b"0.5 g 72 100 468 %d re f\n" % (10 + i % 500)
    text += b"% " + b"x" * 300 + b"\n"
    objects[content] = b"<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text)
    objects[page] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R "
                     b"/Resources << /Font << /F1 4 0 R >> >> >>" % content)
objects[2] = b"<< /Type /Pages /Count %d /Kids [%s] >>" % (pages, b" ".join(kids))
out = bytearray(b"%PDF-1.4\n")
offsets = {}
for number in sorted(objects):
    offsets[number] = len(out)
    out += b"%d 0 obj\n%s\nendobj\n" % (number, objects[number])
xref = len(out)
count = max(objects) + 1
out += b"xref\n0 %d\n0000000000 65535 f \n" % count
for number in range(1, count):
    out += b"%010d 00000 n \n" % offsets[number]
out += b"trailer\n<< /Size %d /Root 1 0 R /Info 3 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (count, xref)
open(sys.argv[1], "wb").write(out)
PY
for ((i = 2; i <= large; i++)); do cp "$large_folder/report 01.pdf" "$large_folder/report $(printf %02d "$i").pdf"; done
: >"$large_folder.done"
fi

# Runs on the private display: starts the program, waits for its window, measures.
cat >"$work/measure" <<'EOF2'
#!/usr/bin/env bash
set -uo pipefail
program=$1 home=$2 idle=$3 title=$4
start=$(date +%s.%N)
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home \
  "$program" >"$home/out" 2>&1 &
pid=$!
shown=""
for _ in $(seq 1 3000); do
  # Shown: the main window is made and mapped on the screen (a window only made, not
  # yet shown, is listed too).
  id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\": (" | awk '{ print $1 }' | head -1)
  if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then shown=$(date +%s.%N); break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
[ -n "$shown" ] || { echo "the window did not show" >&2; cat "$home/out" >&2; kill "$pid" 2>/dev/null; exit 1; }
sleep "$idle"
rss=$(awk '/^Rss:/ { print $2 }' "/proc/$pid/smaps_rollup")
anonymous=$(awk '/^Anonymous:/ { print $2 }' "/proc/$pid/smaps_rollup")
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null
awk -v s="$start" -v e="$shown" 'BEGIN { printf "  start-up to the window: %.2f s\n", e - s }'
awk -v r="$rss" -v a="$anonymous" -v p="$peak" -v i="$idle" \
  'BEGIN { printf "  idle %d s: resident %.1f MB, anonymous %.1f MB, peak %.1f MB\n", i, r / 1024, a / 1024, p / 1024 }'
EOF2
chmod +x "$work/measure"

# One start on a fresh home whose settings name the last folder (none: a new user).
start_with() {
  local label=$1 folder=$2 home
  home=$(mktemp -d "$work/home.XXXX")
  mkdir -p "$home/config" "$home/data"
  if [ -n "$folder" ]; then
    mkdir -p "$home/config/Brenholt Software"
    printf '[Address Bar]\nMRU List=%s\n' "$folder" >"$home/config/Brenholt Software/$title.conf"
  fi
  echo "$label"
  "$here/../tests/support/own-display" -- "$work/measure" "$program" "$home" "$idle" "$title"
}

echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
start_with "a new user" ""
start_with "last folder with $files files" "$many"
start_with "last folder with $large PDF files of 6000 pages" "$large_folder"
