#!/usr/bin/env bash
# Converts a folder of generated photos into one PDF with the PDF layer and with img2pdf,
# and prints the time ratio and the peak memory of both.
#   bench/images-to-pdf.sh [build folder] [JPEG count] [PNG count]
# Needs: img2pdf, GNU time (/usr/bin/time). The goals: at least 3x faster than img2pdf,
# and a peak under 100 MB whatever the number of images.
set -euo pipefail

build=${1:-build}
jpegs=${2:-200}
pngs=${3:-100}
driver="$build/bench/bench_images_to_pdf"
[ -x "$driver" ] || { echo "build $driver first: cmake --build $build --target bench_images_to_pdf" >&2; exit 1; }
command -v img2pdf >/dev/null || { echo "img2pdf is not installed" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/jpeg" "$work/png"
echo "Generating $jpegs JPEGs and $pngs PNGs of 2000 x 1500 ..."
"$driver" generate "$work/jpeg" jpeg "$jpegs" 2000 1500
"$driver" generate "$work/png" png "$pngs" 2000 1500

# Runs a command under GNU time; prints "seconds peak-kB".
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  cat "$work/time"
}

for kind in jpeg png; do
  files=("$work/$kind"/*)
  sync
  read -r ours_s ours_kb < <(measure "$driver" convert "$work/ours-$kind.pdf" "${files[@]}")
  read -r theirs_s theirs_kb < <(measure img2pdf -o "$work/img2pdf-$kind.pdf" "${files[@]}")
  ratio=$(awk -v a="$theirs_s" -v b="$ours_s" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')
  printf '%-5s %4d files: velmora %6.2f s %6.1f MB | img2pdf %6.2f s %6.1f MB | velmora is %sx faster\n' \
    "$kind" "${#files[@]}" "$ours_s" "$(awk -v k="$ours_kb" 'BEGIN{print k/1024}')" \
    "$theirs_s" "$(awk -v k="$theirs_kb" 'BEGIN{print k/1024}')" "$ratio"
done
