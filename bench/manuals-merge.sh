#!/usr/bin/env bash
# Merges big manuals rich in objects (every link, destination and font of thousands of
# pages) with the merger tool's driver and with pdfunite, side by side in one run: the
# median time and median peak memory of three runs each, and their ratios.
#   bench/manuals-merge.sh [build folder] [runs]
# The manuals come from Debian's documentation packages below, installed first when
# missing (needs root and the package lists). Cases: the R reference manual alone (PDF
# 1.5, object streams); the GAP and the Octave reference manuals alone (medium sources
# with object streams); the R, GAP and Octave reference manuals; the LilyPond notation
# manual alone (no object streams, a plain cross-reference table, a font of its own on
# most pages); the 8 largest distinct PDF files of the R, GAP and Octave packages, and
# the 8 largest of all the packages (listed as found); a scanned page, one page holding
# a 60 MB image, made here. Goals: each merge takes at most
# pdfunite's time and at most 1.5x its peak memory. The machine's load average over the
# last minute ends each row: the runs alternate, but a busy machine slows both sides
# unevenly.
set -euo pipefail

build=${1:-build}
runs=${2:-3}
packages=(r-doc-pdf gap-doc octave-doc)
# Large manuals of other makers: LilyPond's (Ghostscript), the C++ Annotations (pdfTeX),
# Erlang/OTP's (Apache FOP).
more_packages=(lilypond-doc-pdf c++-annotations-pdf erlang-doc)
merger="$build/bench/bench_tool_merge"
[ -x "$merger" ] || { echo "build $merger first: cmake --build $build --target bench_tool_merge" >&2; exit 1; }
for tool in pdfunite pdfinfo qpdf /usr/bin/time; do
  command -v $tool >/dev/null || { echo "$tool is not installed (scripts/install-deps --tests)" >&2; exit 1; }
done

missing=()
for package in "${packages[@]}" "${more_packages[@]}"; do
  dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]} for the manuals ..."
  DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=900 --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
r_manual=/usr/share/R/doc/manual/refman.pdf
gap_manual=/usr/share/gap/doc/ref/manual.pdf
octave_manual=/usr/share/doc/octave/octave.pdf
notation_manual=/usr/share/doc/lilypond/html/Documentation/notation.pdf
for f in "$r_manual" "$gap_manual" "$octave_manual" "$notation_manual"; do
  [ -r "$f" ] || { echo "$f is missing (packages ${packages[*]} ${more_packages[*]})" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The 8 largest readable, unencrypted PDF files of the packages named, one of each
# content (R ships its reference manual under three names).
largest_of() {
  dpkg -L "$@" | grep '\.pdf$' | sort -u | while read -r f; do
    [ -f "$f" ] && pdfinfo "$f" >"$work/info" 2>/dev/null && ! grep -q '^Encrypted: *yes' "$work/info" || continue
    printf '%s %s %s\n' "$(stat -L -c %s "$f")" "$(cksum <"$f" | cut -d' ' -f1)" "$f"
  done | sort -k2,2 -u | sort -k1,1nr | head -8 | cut -d' ' -f3-
}
largest=()
while read -r f; do largest+=("$f"); done < <(largest_of "${packages[@]}")
largest_all=()
while read -r f; do largest_all+=("$f"); done < <(largest_of "${packages[@]}" "${more_packages[@]}")
echo "The ${#largest_all[@]} largest PDF files of ${packages[*]} ${more_packages[*]}:"
for f in "${largest_all[@]}"; do
  printf '  %6s pages %5s MB  %s\n' "$(qpdf --show-npages "$f" 2>/dev/null)" "$(($(stat -L -c %s "$f") >> 20))" "$f"
done

# A scanned page: one page showing one image of 60 MB of data (noise, as compressed
# data looks), in a PDF file with a plain cross-reference table.
scanned_page() {
  local out=$1 offsets=() object
  local width=4096 height=5120
  printf '%%PDF-1.4\n' >"$out"
  for object in "<< /Type /Catalog /Pages 2 0 R >>" "<< /Type /Pages /Kids [3 0 R] /Count 1 >>" \
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /XObject << /Im0 5 0 R >> >> >>" \
    "<< /Length 30 >>
stream
q 612 0 0 792 0 0 cm /Im0 Do Q
endstream"; do
    offsets+=("$(stat -c %s "$out")")
    printf '%d 0 obj\n%s\nendobj\n' $((${#offsets[@]})) "$object" >>"$out"
  done
  offsets+=("$(stat -c %s "$out")")
  printf '5 0 obj\n<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length %d >>\nstream\n' \
    $width $height $((width * height * 3)) >>"$out"
  head -c $((width * height * 3)) /dev/urandom >>"$out"
  printf '\nendstream\nendobj\n' >>"$out"
  local xref
  xref=$(stat -c %s "$out")
  printf 'xref\n0 6\n0000000000 65535 f \n' >>"$out"
  for object in "${offsets[@]}"; do printf '%010d 00000 n \n' "$object" >>"$out"; done
  printf 'trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' "$xref" >>"$out"
}
scanned_page "$work/scanned.pdf"

# Runs a command once; prints "<seconds> <peak MB>".
measure() {
  sync
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  awk '{ printf "%.2f %.1f\n", $1, $2 / 1024 }' "$work/time"
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

pages_of() { qpdf --show-npages "$1" 2>/dev/null || true; }

printf '%-34s %6s %8s %8s %9s %9s %7s %7s %5s\n' "merge (median of $runs)" "pages" "ours s" "ours MB" "unite s" "unite MB" \
  "time x" "mem x" "load"
compare() {
  local label=$1
  shift
  : >"$work/ours" && : >"$work/unite"
  # Alternated, so that both meet the same state of the machine.
  for ((i = 0; i < runs; i++)); do
    rm -f "$work/ours.pdf" "$work/unite.pdf"
    measure "$merger" "$work/ours.pdf" "$@" >>"$work/ours"
    measure pdfunite "$@" "$work/unite.pdf" >>"$work/unite"
  done
  local pages expected
  pages=$(pages_of "$work/ours.pdf")
  expected=$(pages_of "$work/unite.pdf")
  [ "$pages" = "$expected" ] || echo "  the merged file has $pages pages, pdfunite's $expected" >&2
  qpdf --check "$work/ours.pdf" >"$work/check" 2>&1 || { echo "  qpdf --check fails on the merged file:" >&2; tail -3 "$work/check" >&2; }
  local ours_s ours_mb unite_s unite_mb
  ours_s=$(cut -d' ' -f1 "$work/ours" | median)
  ours_mb=$(cut -d' ' -f2 "$work/ours" | median)
  unite_s=$(cut -d' ' -f1 "$work/unite" | median)
  unite_mb=$(cut -d' ' -f2 "$work/unite" | median)
  awk -v l="$label" -v p="$pages" -v a="$ours_s" -v b="$ours_mb" -v c="$unite_s" -v d="$unite_mb" \
    -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "%-34s %6d %8.2f %8.1f %9.2f %9.1f %7.2f %7.2f %5.1f\n", l, p, a, b, c, d, a / c, b / d, load }'
}

compare "R reference manual" "$r_manual"
compare "GAP reference manual" "$gap_manual"
compare "Octave manual" "$octave_manual"
compare "R + GAP + Octave reference manuals" "$r_manual" "$gap_manual" "$octave_manual"
compare "LilyPond notation manual" "$notation_manual"
compare "the ${#largest[@]} largest of R, GAP, Octave" "${largest[@]}"
compare "the ${#largest_all[@]} largest of all" "${largest_all[@]}"
compare "a scanned page (one 60 MB image)" "$work/scanned.pdf"
echo "  goal: time x <= 1, mem x <= 1.5"
