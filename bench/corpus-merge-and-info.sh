#!/usr/bin/env bash
# Merges real PDF files written by other programs (the PDF documentation of Debian
# packages) into one document with the merger tool's driver, with qpdf and with
# pdfunite, in one run, and prints each one's time and peak memory; then reads the page
# count and title of every file with the PDF layer (as the file lists' information
# reader does) and with a pdfinfo loop.
#   bench/corpus-merge-and-info.sh [build folder] [corpus folder] [runs]
# The merger driver and pdfunite run in turns, `runs` times each (default 3), and their
# medians are compared, so that both meet the same state of a busy machine; qpdf, which
# takes minutes and gigabytes here, runs once.
# The corpus is every readable, unencrypted PDF under the folder (default
# /usr/share/doc); when it holds fewer than 300, the documentation packages below are
# installed first (needs root and the package lists). Goals: the merge takes at most
# half pdfunite's time and at most its peak memory; the reading is at least 10x faster
# than the pdfinfo loop.
set -euo pipefail

build=${1:-build}
corpus=${2:-/usr/share/doc}
runs=${3:-3}
packages=(texlive-latex-base-doc texlive-latex-recommended-doc)
merger="$build/bench/bench_tool_merge"
driver="$build/bench/bench_pdi"
for program in "$merger" "$driver"; do
  [ -x "$program" ] || { echo "build $program first: cmake --build $build --target $(basename "$program")" >&2; exit 1; }
done
for tool in qpdf pdfunite pdfinfo /usr/bin/time; do
  command -v $tool >/dev/null || { echo "$tool is not installed (scripts/install-deps --tests)" >&2; exit 1; }
done

count_pdfs() { find "$corpus" -name '*.pdf' -type f 2>/dev/null | wc -l; }
if [ "$(count_pdfs)" -lt 300 ] && [ "$corpus" = /usr/share/doc ]; then
  echo "Installing ${packages[*]} for the corpus ..."
  DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=900 --no-install-recommends \
    "${packages[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The corpus: files every tool reads without a password, in a fixed order.
files=()
while IFS= read -r -d '' f; do
  if pdfinfo "$f" >"$work/info" 2>/dev/null && ! grep -q '^Encrypted: *yes' "$work/info"; then
    files+=("$f")
  fi
done < <(find "$corpus" -name '*.pdf' -type f -print0 | sort -z)
bytes=$(cat "${files[@]}" | wc -c)
sync

# Runs a command once; prints "<seconds> <peak MB>".
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  awk '{ printf "%.2f %.0f\n", $1, $2 / 1024 }' "$work/time"
}

pdfinfo_loop() {
  for f in "$@"; do pdfinfo "$f" >/dev/null; done
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

: >"$work/ours" && : >"$work/unite"
for ((i = 0; i < runs; i++)); do
  rm -f "$work/ours.pdf" "$work/pdfunite.pdf"
  measure "$merger" "$work/ours.pdf" "${files[@]}" >>"$work/ours"
  measure pdfunite "${files[@]}" "$work/pdfunite.pdf" >>"$work/unite"
done
load=$(cut -d' ' -f1 /proc/loadavg)
ours_s=$(cut -d' ' -f1 "$work/ours" | median)
ours_mb=$(cut -d' ' -f2 "$work/ours" | median)
unite_s=$(cut -d' ' -f1 "$work/unite" | median)
unite_mb=$(cut -d' ' -f2 "$work/unite" | median)
read -r qpdf_s qpdf_mb < <(measure qpdf --empty --pages "${files[@]}" -- "$work/qpdf.pdf")
# qpdf exits with 3 for warnings (pdfunite's file has some); the count is still printed.
pages=$(qpdf --show-npages "$work/ours.pdf" 2>/dev/null || true)
expected=$(qpdf --show-npages "$work/pdfunite.pdf" 2>/dev/null || true)
qpdf --check "$work/ours.pdf" >"$work/check" 2>&1 || { echo "qpdf --check fails on the merged file:" >&2; tail -5 "$work/check" >&2; }

printf 'corpus: %d files, %d pages (pdfunite: %d), %d MB\n' "${#files[@]}" "$pages" "$expected" $((bytes >> 20))
printf '%-28s %8s %10s\n' "merge (median of $runs)" "time s" "peak MB"
printf '%-28s %8s %10s\n' "velmora (merger driver)" "$ours_s" "$ours_mb" "qpdf --empty --pages (once)" "$qpdf_s" "$qpdf_mb" \
  "pdfunite" "$unite_s" "$unite_mb"
awk -v t="$ours_s" -v u="$unite_s" -v m="$ours_mb" -v n="$unite_mb" -v l="$load" 'BEGIN {
  printf "  time / pdfunite = %.2f (goal <= 0.5), memory / pdfunite = %.2f (goal <= 1), load %s\n", t / u, m / n, l }'

start=$(date +%s.%N)
"$driver" info "${files[@]}" >/dev/null
end=$(date +%s.%N)
ours=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
start=$(date +%s.%N)
pdfinfo_loop "${files[@]}"
end=$(date +%s.%N)
loop=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
printf 'read count and title of %d files: velmora %s s | pdfinfo loop %s s\n' "${#files[@]}" "$ours" "$loop"
awk -v a="$loop" -v b="$ours" 'BEGIN { printf "  pdfinfo loop / velmora = %.1f (goal >= 10)\n", a / b }'
