#!/usr/bin/env bash
# Merges generated PDF files with the PDF layer, with the merger tool's driver over it,
# with qpdf and with pdfunite, and reads the page count and title of many files with the
# PDF layer and with a pdfinfo loop; prints the times and their ratios (best of three
# runs each). Also prints the least time any merge on qpdf takes (parse, copy, write,
# free with qpdf alone, in one process), the floor under the layer.
#   bench/pdi-merge-and-info.sh [build folder] [files to merge] [files to read]
# Needs: qpdf, pdfunite, pdfinfo (poppler-utils). The goals: the merge within 1.5x of
# qpdf's time and faster than pdfunite; the reading at least 5x faster than pdfinfo.
set -euo pipefail

build=${1:-build}
merge_count=${2:-300}
info_count=${3:-2000}
driver="$build/bench/bench_pdi"
merger="$build/bench/bench_tool_merge"
for program in "$driver" "$merger"; do
  [ -x "$program" ] || { echo "build $program first: cmake --build $build --target $(basename "$program")" >&2; exit 1; }
done
for tool in qpdf pdfunite pdfinfo; do
  command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/merge" "$work/info"
echo "Generating $merge_count files of 1 to 20 pages and $info_count files of 1 to 5 pages ..."
"$driver" generate "$work/merge" "$merge_count" 1 20
"$driver" generate "$work/info" "$info_count" 1 5
merge_files=("$work/merge"/*.pdf)
info_files=("$work/info"/*.pdf)
sync

# Best wall time of three runs of a command, in seconds.
best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}

pdfinfo_loop() {
  for f in "$@"; do pdfinfo "$f"; done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

ours=$(best_of_three "$driver" merge "$work/ours.pdf" "${merge_files[@]}")
engine=$(best_of_three "$merger" "$work/engine.pdf" "${merge_files[@]}")
floor=$(best_of_three "$driver" floor "$work/floor.pdf" "${merge_files[@]}")
qpdf_s=$(best_of_three qpdf --empty --pages "${merge_files[@]}" -- "$work/qpdf.pdf")
unite=$(best_of_three pdfunite "${merge_files[@]}" "$work/pdfunite.pdf")
pages=$(qpdf --show-npages "$work/ours.pdf")
printf 'merge %d files, %d pages: velmora %.3f s | merger tool %.3f s | qpdf %.3f s | pdfunite %.3f s\n' \
  "${#merge_files[@]}" "$pages" "$ours" "$engine" "$qpdf_s" "$unite"
printf '  velmora / qpdf = %s (goal <= 1.5), velmora / pdfunite = %s (goal < 1)\n' \
  "$(ratio "$ours" "$qpdf_s")" "$(ratio "$ours" "$unite")"
printf '  merger tool / velmora = %s (what the driver adds)\n' "$(ratio "$engine" "$ours")"
printf '  floor on qpdf %.3f s: ' "$floor"
"$driver" floor "$work/floor.pdf" "${merge_files[@]}"

ours=$(best_of_three "$driver" info "${info_files[@]}")
loop=$(best_of_three pdfinfo_loop "${info_files[@]}")
printf 'read count and title of %d files: velmora %.3f s | pdfinfo loop %.3f s\n' "${#info_files[@]}" "$ours" "$loop"
printf '  pdfinfo loop / velmora = %s (goal >= 5)\n' "$(ratio "$loop" "$ours")"
