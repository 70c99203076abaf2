#!/usr/bin/env bash
# The splitter, the page extractor and the page remover through the engine's drivers
# (bench_page_tools), side by side with qpdf doing the same work, in one run: time and
# peak memory of each, and their ratios.
#   bench/page-tools.sh [build folder] [pages of the generated file] [corpus folder]
# First on one generated file of 10000 pages; then on real PDF files written by other
# programs: every readable, unencrypted PDF under the corpus folder (default
# /usr/share/doc; when it holds fewer than 300, the documentation packages below are
# installed first, which needs root and the package lists), where qpdf runs once per
# file and this program once for all of them.
# Goals: splitting takes at most qpdf --split-pages's time and at most 1.5x its peak
# memory.
set -euo pipefail

build=${1:-build}
pages=${2:-10000}
corpus=${3:-/usr/share/doc}
packages=(texlive-latex-base-doc texlive-latex-recommended-doc)
driver="$build/bench/bench_page_tools"
[ -x "$driver" ] || { echo "build $driver first: cmake --build $build --target bench_page_tools" >&2; exit 1; }
for tool in qpdf pdfinfo /usr/bin/time; do
  command -v $tool >/dev/null || { echo "$tool is not installed (scripts/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command once in a fresh output folder; prints "<seconds> <peak MB>" (the peak
# of the largest process when the command is a loop of them).
measure() {
  rm -rf "$work/out" && mkdir "$work/out"
  sync
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  awk '{ printf "%.2f %.0f\n", $1, $2 / 1024 }' "$work/time"
}

outputs() { find "$work/out" -name '*.pdf' | wc -l; }

header() {
  printf '%-40s %9s %8s %9s %8s %7s %7s\n' "$1" "ours s" "ours MB" "qpdf s" "qpdf MB" "time x" "mem x"
}

# One task: a label, then this program's command and qpdf's (a bash snippet run by
# bash -c, with $work in its environment), each in its own output folder; prints both
# figures, their ratios and how many files each wrote.
compare() {
  local label=$1 ours=$2 theirs=$3
  local ours_s ours_mb qpdf_s qpdf_mb ours_n qpdf_n
  read -r ours_s ours_mb < <(measure bash -c "$ours")
  ours_n=$(outputs)
  read -r qpdf_s qpdf_mb < <(measure bash -c "$theirs")
  qpdf_n=$(outputs)
  awk -v l="$label" -v a="$ours_s" -v b="$ours_mb" -v c="$qpdf_s" -v d="$qpdf_mb" -v n="$ours_n" -v m="$qpdf_n" 'BEGIN {
    printf "%-40s %9.2f %8d %9.2f %8d %7.2f %7.2f   (%d files | %d)\n", l, a, b, c, d, (c > 0 ? a / c : 0), (d > 0 ? b / d : 0), n, m }'
}
export work driver

# ---- one generated file
file="$work/generated.pdf"
"$driver" generate "$file" "$pages"
half=$((pages / 2))
printf 'generated file: %d pages, %d MB\n' "$pages" $(( $(stat -c %s "$file") >> 20 ))
header "task"
export file half pages
compare "split, parts of 1 page" '"$driver" split "$work/out" 1 "$file"' \
  'qpdf --split-pages "$file" "$work/out/part.pdf"'
compare "split, parts of 10 pages" '"$driver" split "$work/out" 10 "$file"' \
  'qpdf --split-pages=10 "$file" "$work/out/part.pdf"'
compare "extract every page, a file each" '"$driver" extract-pages "$work/out" 1 "$pages" "$file"' \
  'qpdf --split-pages "$file" "$work/out/page.pdf"'
compare "extract the first half into one file" '"$driver" extract "$work/out" 1 "$half" "$file"' \
  'qpdf --empty --pages "$file" 1-"$half" -- "$work/out/half.pdf"'
compare "remove the first half" '"$driver" remove "$work/out" 1 "$half" "$file"' \
  'qpdf --empty --pages "$file" $((half + 1))-z -- "$work/out/rest.pdf"'
echo "  goal: split and extract-every-page time x <= 1, memory x <= 1.5"

# ---- documentation PDF files
count_pdfs() { find "$corpus" -name '*.pdf' -type f 2>/dev/null | wc -l; }
if [ "$(count_pdfs)" -lt 300 ] && [ "$corpus" = /usr/share/doc ]; then
  echo "Installing ${packages[*]} for the corpus ..."
  DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=900 --no-install-recommends \
    "${packages[@]}" >/dev/null
fi
# Links of unique names (files of different packages share names), each with its page
# count, for files every tool reads without a password.
mkdir "$work/corpus"
: >"$work/counts"
i=0
while IFS= read -r -d '' f; do
  if pdfinfo "$f" >"$work/info" 2>/dev/null && ! grep -q '^Encrypted: *yes' "$work/info"; then
    i=$((i + 1))
    link=$(printf '%s/%04d-%s' "$work/corpus" "$i" "$(basename "$f")")
    ln -s "$f" "$link"
    printf '%s\t%s\n' "$(awk '/^Pages:/ { print $2 }' "$work/info")" "$link" >>"$work/counts"
  fi
done < <(find "$corpus" -name '*.pdf' -type f -print0 | sort -z)
[ "$i" -gt 0 ] || { echo "no readable PDF files under $corpus" >&2; exit 1; }
printf '\ncorpus: %d files, %d pages, %d MB (qpdf once per file)\n' "$i" \
  "$(awk -F'\t' '{ s += $1 } END { print s }' "$work/counts")" $(( $(cat "$work/corpus"/* | wc -c) >> 20 ))
header "task"
compare "split, parts of 1 page" '"$driver" split "$work/out" 1 "$work"/corpus/*' \
  'for f in "$work"/corpus/*; do qpdf --split-pages "$f" "$work/out/$(basename "$f")" || [ $? -eq 3 ]; done'
compare "extract pages 1-10, a file each" '"$driver" extract-pages "$work/out" 1 10 "$work"/corpus/*' \
  'while IFS=$'"'"'\t'"'"' read -r n f; do b=$(basename "$f"); for ((p = 1; p <= (n < 10 ? n : 10); p++)); do
     qpdf --empty --pages "$f" $p -- "$work/out/$b-$p.pdf" || [ $? -eq 3 ]; done; done <"$work/counts"'
compare "extract pages 1-10 into one file each" '"$driver" extract "$work/out" 1 10 "$work"/corpus/*' \
  'while IFS=$'"'"'\t'"'"' read -r n f; do
     qpdf --empty --pages "$f" 1-$((n < 10 ? n : 10)) -- "$work/out/$(basename "$f")" || [ $? -eq 3 ]; done <"$work/counts"'
compare "remove pages 1-10" '"$driver" remove "$work/out" 1 10 "$work"/corpus/*' \
  'while IFS=$'"'"'\t'"'"' read -r n f; do [ "$n" -gt 10 ] || continue
     qpdf --empty --pages "$f" 11-z -- "$work/out/$(basename "$f")" || [ $? -eq 3 ]; done <"$work/counts"'
