#!/usr/bin/env bash
# Long documents: this program beside pdfinfo, pdfunite and qpdf on files of 3,750, 30,000
# and 100,000 pages the bench writes itself, and on the longest PDF manuals under
# /usr/share/doc. Each row: one job, our time and peak memory, the peer's, and their
# ratios; then, per job and shape, how much more the longest file took than the shortest.
#   bench/long-documents.sh [build folder] [sizes] [runs] [peer-only]
# sizes: blank-separated page counts (default "3750 30000 100000"); runs: each command is
# run this many times, alternating with its peer, and the medians are kept (default 1).
# Shapes (each level of each factor appears, every pair of levels too):
#   flat-plain-perpage      one node for every page, a plain cross-reference table, a
#                           content stream per page
#   flat-streams-shared     one node, object streams, one content stream for all pages
#   balanced-plain-shared   nodes of eight children, plain table, shared content
#   balanced-streams-perpage
# Jobs, ours (the engine's drivers and the facts reader's calls) against a peer:
#   facts     page count and title, 20 times pdfinfo, 20 times (FACTS_REPEAT in the
#             environment sets how many)
#   merge     the file alone through the merger   pdfunite (and qpdf --empty --pages)
#   split     a file per page                qpdf --split-pages   (below 100,000 pages)
#   extract   the first half into one file   qpdf --empty --pages f 1-half
#   remove    the first page                 qpdf --empty --pages f 2-z
#   build     a One to One build of the file qpdf --empty --pages f
# Goals: facts at most 2x pdfinfo; merge at most pdfunite's time and memory; the other
# jobs at most qpdf's time; 8x the pages at most 9x the time and memory of every job.
set -euo pipefail

build=${1:-build}
sizes=${2:-3750 30000 100000}
runs=${3:-1}
bin="$build/bench"
for driver in bench_long_pdf bench_pdi bench_tool_merge bench_page_tools bench_build; do
  [ -x "$bin/$driver" ] || { echo "build $bin/$driver first: cmake --build $build --target $driver" >&2; exit 1; }
done
for tool in qpdf pdfinfo pdfunite /usr/bin/time; do
  command -v $tool >/dev/null || { echo "$tool is not installed (scripts/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
FACTS_REPEAT=${FACTS_REPEAT:-20}
export work bin FACTS_REPEAT

load() { printf 'load average: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"; }

# Runs a bash snippet once in a fresh output folder; prints "<seconds> <peak MB>".
measure() {
  rm -rf "$work/out" && mkdir "$work/out"
  /usr/bin/time -f '%e %M' -o "$work/time" bash -c "$1" >/dev/null 2>"$work/err" || {
    echo "failed: $1" >&2; cat "$work/err" >&2; exit 1; }
  awk '{ printf "%.3f %.1f\n", $1, $2 / 1024 }' "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# One job: label, ours, the peer's name and command; prints a row and records ours in
# $work/rows as "<job> <shape> <pages> <seconds> <MB>".
compare() {
  local job=$1 ours=$2 peer=$3 theirs=$4
  : >"$work/ours" && : >"$work/peer"
  for ((i = 0; i < runs; i++)); do
    measure "$ours" >>"$work/ours"
    measure "$theirs" >>"$work/peer"
  done
  local a b c d
  a=$(cut -d' ' -f1 "$work/ours" | median); b=$(cut -d' ' -f2 "$work/ours" | median)
  c=$(cut -d' ' -f1 "$work/peer" | median); d=$(cut -d' ' -f2 "$work/peer" | median)
  awk -v j="$job" -v p="$peer" -v a="$a" -v b="$b" -v c="$c" -v d="$d" 'BEGIN {
    printf "  %-8s %8.3f s %7.1f MB | %-9s %8.3f s %7.1f MB | time x %5.2f  mem x %5.2f\n", j, a, b, p, c, d,
      (c > 0 ? a / c : 0), (d > 0 ? b / d : 0) }'
  echo "$job $shape $pages $a $b" >>"$work/rows"
}

# Every job on one file ($file, $pages pages).
jobs_on() {
  local half=$((pages / 2))
  export file half
  # Twenty readings each (FACTS_REPEAT), one process each, as the lists read file after file.
  compare facts 'for ((i = 0; i < FACTS_REPEAT; i++)); do "$bin/bench_pdi" info "$file"; done' pdfinfo \
    'for ((i = 0; i < FACTS_REPEAT; i++)); do pdfinfo "$file"; done'
  compare merge '"$bin/bench_tool_merge" "$work/out/merged.pdf" "$file"' pdfunite 'pdfunite "$file" "$work/out/merged.pdf"'
  compare merge-q '"$bin/bench_tool_merge" "$work/out/merged.pdf" "$file"' qpdf 'qpdf --empty --pages "$file" -- "$work/out/merged.pdf"'
  if [ "$pages" -lt 100000 ]; then
    compare split '"$bin/bench_page_tools" split "$work/out" 1 "$file"' qpdf 'qpdf --split-pages "$file" "$work/out/part.pdf"'
  fi
  compare extract '"$bin/bench_page_tools" extract "$work/out" 1 "$half" "$file"' qpdf \
    'qpdf --empty --pages "$file" 1-"$half" -- "$work/out/half.pdf"'
  compare remove '"$bin/bench_page_tools" remove "$work/out" 1 1 "$file"' qpdf \
    'qpdf --empty --pages "$file" 2-z -- "$work/out/rest.pdf"'
  compare build '"$bin/bench_build" "$work/out" "$file"' qpdf 'qpdf --empty --pages "$file" -- "$work/out/built.pdf"'
}

load
: >"$work/rows"
for pages in $sizes; do
  for shape in flat-plain-perpage flat-streams-shared balanced-plain-shared balanced-streams-perpage; do
    IFS=- read -r tree table content <<<"$shape"
    file="$work/$shape-$pages.pdf"
    "$bin/bench_long_pdf" "$work/plain.pdf" "$pages" "$tree" "$([ "$content" = shared ] && echo shared || echo per-page)"
    if [ "$table" = streams ]; then
      qpdf --object-streams=generate "$work/plain.pdf" "$file"
      rm "$work/plain.pdf"
    else
      mv "$work/plain.pdf" "$file"
    fi
    printf '\n%s, %d pages, %.2f MB\n' "$shape" "$pages" "$(awk -v b="$(stat -c %s "$file")" 'BEGIN { print b / 1048576 }')"
    jobs_on
    rm "$file"
  done
done

# The longest real manuals present.
mapfile -t manuals < <(find /usr/share/doc -name '*.pdf' -type f -size +100k 2>/dev/null | while read -r f; do
  n=$(pdfinfo "$f" 2>/dev/null | awk '/^Pages:/ { print $2 }') && [ -n "$n" ] && printf '%s\t%s\n' "$n" "$f"
done | sort -rn | head -3)
for line in "${manuals[@]}"; do
  pages=${line%%$'\t'*}
  file=${line#*$'\t'}
  shape=manual
  printf '\n%s, %d pages\n' "$file" "$pages"
  jobs_on
done

# Growth from the fewest pages to each larger size, per job and shape: 8x the pages at
# most 9x the time and memory.
first=$(echo $sizes | awk '{ print $1 }')
for size in $sizes; do
  [ "$size" != "$first" ] || continue
  printf '\ngrowth from %d to %d pages (%.1fx the pages): time x, memory x\n' "$first" "$size" \
    "$(awk -v a="$size" -v b="$first" 'BEGIN { print a / b }')"
  awk -v f="$first" -v l="$size" '$2 != "manual" {
      key = $1 " " $2
      if ($3 == f) { t[key] = $4; m[key] = $5 }
      if ($3 == l && (key in t)) printf "  %-8s %-26s %7.1f %7.1f\n", $1, $2, (t[key] > 0 ? $4 / t[key] : 0), $5 / m[key]
    }' "$work/rows"
done
load
