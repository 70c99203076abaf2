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
# Last, on annotated and link-heavy files, once (1x) and eight times over (8x): the
# tests' annotated source (a filled form, markup, a stamp, links) repeated to 3000
# pages, and l3kernel's source3.pdf (1611 pages, 57,956 links) from
# texlive-latex-base-doc; merged (beside pdfunite, with the links each output holds),
# split, and cut to their first half by the extractor and the remover (beside qpdf).
# 8x is eight inputs: the work per page must stay the same, so 8x takes about eight
# times 1x.
# The machine's load average is printed before and after: figures taken under load
# are worth repeating.
# Goals: splitting and extracting every page take at most 0.8x qpdf's time and at most
# its peak memory.
#   PAGE_TOOLS_SECTIONS (blank-separated, default "generated manuals corpus links") runs
#   only those parts.
set -euo pipefail

build=${1:-build}
pages=${2:-10000}
corpus=${3:-/usr/share/doc}
runs=${4:-3}
sections=" ${PAGE_TOOLS_SECTIONS:-generated manuals corpus links} "
packages=(texlive-latex-base-doc texlive-latex-recommended-doc)
linked_manual=/usr/share/doc/texlive-doc/latex/l3kernel/source3.pdf
manual_packages=(r-doc-pdf lilypond-doc-pdf)
r_manual=/usr/share/R/doc/manual/refman.pdf
notation_manual=/usr/share/doc/lilypond/html/Documentation/notation.pdf
driver="$build/bench/bench_page_tools"
merger="$build/bench/bench_tool_merge"
for program in "$driver" "$merger"; do
  [ -x "$program" ] || { echo "build $program first: cmake --build $build --target $(basename "$program")" >&2; exit 1; }
done
for tool in qpdf pdfunite pdfinfo /usr/bin/time; do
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
export work driver merger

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

install_corpus() {
  count_pdfs() { find "$corpus" -name '*.pdf' -type f 2>/dev/null | wc -l; }
  if [ "$(count_pdfs)" -lt 300 ] && [ "$corpus" = /usr/share/doc ]; then
    echo "Installing ${packages[*]} for the corpus ..."
    DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=900 --no-install-recommends \
      "${packages[@]}" >/dev/null
  fi
}

# ---- one generated file
if [[ $sections == *" generated "* ]]; then
file="$work/generated.pdf"
"$driver" generate "$file" "$pages"
printf 'generated file: %d pages, %d MB\n' "$pages" $(( $(stat -c %s "$file") >> 20 ))
header "task"
single_file
fi

# ---- big manuals
if [[ $sections == *" manuals "* ]]; then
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
fi

# ---- documentation PDF files
if [ "$corpus" != - ] && [[ $sections == *" corpus "* ]]; then
  install_corpus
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

# ---- annotated and link-heavy files, 1x and 8x
# The link annotations a file's pages hold.
links() { qpdf --qdf --object-streams=disable "$1" - 2>/dev/null | grep -a -c '^ */Subtype /Link$' || true; }
if [[ $sections == *" links "* ]]; then
  [ -r "$linked_manual" ] || { corpus=/usr/share/doc install_corpus; }
  [ -r "$linked_manual" ] || { echo "$linked_manual is missing (texlive-latex-base-doc)" >&2; exit 1; }
  "$driver" generate-annotated "$work/annotated-3.pdf"
  qpdf --empty --pages "$work/annotated-3.pdf" "$(printf '1-z,%.0s' $(seq 1000) | sed 's/,$//')" -- \
    "$work/annotated.pdf" || [ $? -eq 3 ]
  for file in "$work/annotated.pdf" "$linked_manual"; do
    pages=$(qpdf --show-npages "$file")
    half=$((pages / 2))
    export half
    printf '\n%s: %d pages, %d links, %d MB\n' "$(basename "$file")" "$pages" "$(links "$file")" \
      $(( $(stat -L -c %s "$file") >> 20 ))
    header "task"
    for copies in 1 8; do
      rm -rf "$work/in" && mkdir "$work/in"
      for ((c = 1; c <= copies; c++)); do ln -s "$file" "$work/in/$c.pdf"; done
      compare "${copies}x merge (beside pdfunite)" '"$merger" "$work/out/merged.pdf" "$work"/in/*' \
        'pdfunite "$work"/in/* "$work/out/united.pdf"'
      # The last run left pdfunite's file; this program's is made once more.
      "$merger" "$work/merged.pdf" "$work"/in/* >/dev/null
      printf '  links in the merged file: velmora %d, pdfunite %d\n' "$(links "$work/merged.pdf")" \
        "$(links "$work/out/united.pdf")"
      rm -f "$work/merged.pdf"
      compare "${copies}x split, parts of 1 page" '"$driver" split "$work/out" 1 "$work"/in/*' \
        'for f in "$work"/in/*; do qpdf --split-pages "$f" "$work/out/$(basename "$f")" || [ $? -eq 3 ]; done'
      compare "${copies}x extract the first half" '"$driver" extract "$work/out" 1 "$half" "$work"/in/*' \
        'for f in "$work"/in/*; do qpdf --empty --pages "$f" 1-"$half" -- "$work/out/$(basename "$f")" || [ $? -eq 3 ]; done'
      compare "${copies}x remove the first half" '"$driver" remove "$work/out" 1 "$half" "$work"/in/*' \
        'for f in "$work"/in/*; do qpdf --empty --pages "$f" $((half + 1))-z -- "$work/out/$(basename "$f")" || [ $? -eq 3 ]; done'
    done
  done
fi
echo "  goal: split and extract-every-page time x <= 0.8, memory x <= 1"
load
