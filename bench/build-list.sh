#!/usr/bin/env bash
# Adds a folder of generated files (some of them PDF files) to the build list's store
# with their PDF facts and sorts it by every column; then reads the same PDF files with
# a pdfinfo loop and compares (best of three runs each).
#   bench/build-list.sh [build folder] [files] [PDF files]
# Needs: pdfinfo (poppler-utils). The goals: the PDF facts of the PDF files read at least
# 5x faster than the pdfinfo loop; for 100000 files the rows shown within 1.0 s, every
# sort, both directions, within 0.5 s, one more file added within 0.05 s, and the peak
# memory at most 150 MB.
set -euo pipefail

build=${1:-build}
files=${2:-20000}
pdfs=${3:-1000}
driver="$build/bench/bench_build_list"
[ -x "$driver" ] || { echo "build $driver first: cmake --build $build --target bench_build_list" >&2; exit 1; }
command -v pdfinfo >/dev/null || { echo "pdfinfo is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Generating $files files, $pdfs of them PDF files ..."
"$driver" generate "$work/folder" "$files" "$pdfs"
pdf_files=("$work/folder"/*.pdf)
sync

best=""
for run in 1 2 3; do
  "$driver" run "$work/folder" >"$work/run$run"
  t=$(awk '$1 == "facts-seconds" { print $2 }' "$work/run$run")
  if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then
    best=$t
    cp "$work/run$run" "$work/best"
  fi
done
grep -v '^facts-seconds' "$work/best"

# pdfinfo fails on the protected and damaged files; the loop goes on like the list does.
pdfinfo_loop() {
  for f in "$@"; do pdfinfo "$f" >/dev/null 2>&1 || true; done
}
loop=""
for _ in 1 2 3; do
  start=$(date +%s.%N)
  pdfinfo_loop "${pdf_files[@]}"
  end=$(date +%s.%N)
  loop=$(awk -v s="$start" -v e="$end" -v b="$loop" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
done
printf 'PDF facts of %d files: build list %.3f s | pdfinfo loop %.3f s\n' "${#pdf_files[@]}" "$best" "$loop"
printf '  pdfinfo loop / build list = %s (goal >= 5)\n' "$(awk -v a="$loop" -v b="$best" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
