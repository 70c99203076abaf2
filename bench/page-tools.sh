#!/usr/bin/env bash
# The splitter, the page extractor and the page remover through the engine's drivers
# (bench_page_tools), side by side with qpdf doing the same work, in one run: the median
# time and median peak memory of each over interleaved runs, and their ratios.
#   bench/page-tools.sh [build folder] [pages of the generated file] [corpus folder | -] [runs]
# First on one generated file of 10000 pages; then on big manuals written by other
# programs (the R reference manual, PDF 1.5 with object streams, and the LilyPond
# notation manual, a plain cross-reference table; their Debian packages are installed
# when missing, which needs root and the package lists); then on every readable,
# unencrypted PDF under the corpus folder (default /usr/share/doc; when it holds fewer
# than 300, the documentation packages below are installed first; "-" skips it), where
# qpdf runs once per file and this program once for all of them.
# The machine's load average is printed before and after: figures taken under load
# are worth repeating.
# Goals: splitting and extracting every page take at most 0.8x qpdf's time and at most
# its peak memory.
set -euo pipefail

build=${1:-build}
pages=${2:-10000}
corpus=${3:-/usr/share/doc}
runs=${4:-3}
packages=(texlive-latex-base-doc texlive-latex-recommended-doc)
manual_packages=(r-doc-pdf lilypond-doc-pdf)
r_manual=/usr/share/R/doc/manual/refman.pdf
notation_manual=/usr/share/doc/lilypond/html/Documentation/notation.pdf
driver="$build/bench/bench_page_tools"
[ -x "$driver" ] || { echo "build $driver first: cmake --build $build --target bench_page_tools" >&2; exit 1; }
for tool in qpdf pdfinfo /usr/bin/time; do
  command -v $tool >/dev/null || { echo "$tool is not installed (scripts/install-deps --tests)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

load() { printf 'load average: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"; }

# Runs a command once in a fresh output folder; prints "<seconds> <peak MB>" (the peak
# of the largest process when the command is a loop of them).
measure() {
  rm -rf "$work/out" && mkdir "$work/out"
  sync
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  awk '{ printf "%.2f %.1f\n", $1, $2 / 1024 }' "$work/time"
}

outputs() { find "$work/out" -name '*.pdf' | wc -l; }

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

header() {
  printf '%-40s %9s %8s %9s %8s %7s %7s\n' "$1 (median of $runs)" "ours s" "ours MB" "qpdf s" "qpdf MB" "time x" \
    "mem x"
}

# One task: a label, then this program's command and qpdf's (a bash snippet run by
# bash -c, with $work in its environment), alternated $runs times so that both meet the
# same state of the machine, each in its own output folder; prints the medians, their
# ratios and how many files each wrote.
compare() {
  local label=$1 ours=$2 theirs=$3
  local ours_n qpdf_n
  : >"$work/ours" && : >"$work/qpdf"
  for ((i = 0; i < runs; i++)); do
    measure bash -c "$ours" >>"$work/ours"
    ours_n=$(outputs)
    measure bash -c "$theirs" >>"$work/qpdf"
    qpdf_n=$(outputs)
  done
  local ours_s ours_mb qpdf_s qpdf_mb
  ours_s=$(cut -d' ' -f1 "$work/ours" | median)
  ours_mb=$(cut -d' ' -f2 "$work/ours" | median)
  qpdf_s=$(cut -d' ' -f1 "$work/qpdf" | median)
  qpdf_mb=$(cut -d' ' -f2 "$work/qpdf" | median)
  awk -v l="$label" -v a="$ours_s" -v b="$ours_mb" -v c="$qpdf_s" -v d="$qpdf_mb" -v n="$ours_n" -v m="$qpdf_n" 'BEGIN {
    printf "%-40s %9.2f %8.1f %9.2f %8.1f %7.2f %7.2f   (%d files | %d)\n", l, a, b, c, d, (c > 0 ? a / c : 0), (d > 0 ? b / d : 0), n, m }'
}
export work driver

# The single-file tasks on one file.
single_file() {
  local pages half
  pages=$(qpdf --show-npages "$file")
  half=$((pages / 2))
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
}

load

# ---- one generated file
file="$work/generated.pdf"
"$driver" generate "$file" "$pages"
printf 'generated file: %d pages, %d MB\n' "$pages" $(( $(stat -c %s "$file") >> 20 ))
header "task"
single_file

# ---- big manuals
missing=()
for package in "${manual_packages[@]}"; do
  dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]} for the manuals ..."
  DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=900 --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
for file in "$r_manual" "$notation_manual"; do
  [ -r "$file" ] || { echo "$file is missing (packages ${manual_packages[*]})" >&2; exit 1; }
  printf '\n%s: %d pages, %d MB\n' "$file" "$(qpdf --show-npages "$file")" $(( $(stat -L -c %s "$file") >> 20 ))
  header "task"
  single_file
done

# ---- documentation PDF files
if [ "$corpus" != - ]; then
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
fi
echo "  goal: split and extract-every-page time x <= 0.8, memory x <= 1"
load
