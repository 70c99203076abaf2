#!/usr/bin/env bash
# Merges and page tools on link-heavy LaTeX manuals and a documentation corpus, as a
# reviewer of PDF tools would measure them: this program through the engine's drivers
# (bench_tool_merge, bench_page_tools) beside pdfunite and qpdf doing the same work, the
# median time and median peak memory of interleaved runs, and the links of each output
# that land on one of its pages (bench_landing_links: a link lands when its destination,
# in place or by name, is a page of the output's page tree).
#   bench/link-tools.sh [build folder] [runs]
# Inputs, from Debian's TeX documentation (texlive-latex-*-doc, texlive-pictures-doc;
# installed when missing, which needs root and the package lists):
#   - the 8 largest manuals with at least ten links a page, merged as 8 files;
#   - l3kernel's source3.pdf (1611 pages, 57,956 links) merged alone (1x) and given 8
#     times (8x), its first half extracted and removed (1x and 8x), split into pages;
#   - a corpus of the first CORPUS_FILES (default 490) readable, unencrypted PDF files
#     under /usr/share/doc/texlive-doc that qpdf reads without warnings, merged.
# Goals: merge <= 1.0x pdfunite's time (<= 0.5x on the corpus); split, extract and
# remove <= 1.0x qpdf's; memory <= 1.5x pdfunite's on one manual; 8x the pages <= 9x
# the time; every link that lands in this program's output today still lands.
# The machine's load average is printed before and after each section: figures taken
# under load are worth repeating.
#   LINK_TOOLS_SECTIONS (blank-separated, default "manuals manual corpus") runs only those.
set -euo pipefail

build=${1:-build}
runs=${2:-3}
sections=" ${LINK_TOOLS_SECTIONS:-manuals manual corpus} "
corpus_files=${CORPUS_FILES:-490}
docs=/usr/share/doc/texlive-doc
packages=(texlive-latex-base-doc texlive-latex-recommended-doc texlive-latex-extra-doc texlive-pictures-doc)
manual=$docs/latex/l3kernel/source3.pdf
driver="$build/bench/bench_page_tools"
merger="$build/bench/bench_tool_merge"
landing="$build/bench/bench_landing_links"
for program in "$driver" "$merger" "$landing"; do
  [ -x "$program" ] || { echo "build $program first: cmake --build $build --target $(basename "$program")" >&2; exit 1; }
done
for tool in qpdf pdfunite pdfinfo /usr/bin/time; do
  command -v $tool >/dev/null || { echo "$tool is not installed (scripts/install-deps --tests)" >&2; exit 1; }
done
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]} ..."
  DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=900 --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export work driver merger

load() { printf 'load average: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"; }

# Runs a bash snippet once in a fresh output folder; prints "<seconds> <peak MB>".
measure() {
  rm -rf "$work/out" && mkdir "$work/out"
  /usr/bin/time -f '%e %M' -o "$work/time" bash -c "$1" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  awk '{ printf "%.2f %.1f\n", $1, $2 / 1024 }' "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# "<links> <landing>" summed over the output files of the last run.
landing_links() {
  local total=0 lands=0 l d
  while IFS= read -r -d '' f; do
    read -r l d < <("$landing" "$f") || { l=0; d=0; }
    total=$((total + l)) lands=$((lands + d))
  done < <(find "$work/out" -name '*.pdf' -print0)
  printf '%d/%d' "$lands" "$total"
}

header() {
  printf '%-34s %15s %15s %15s %8s %8s %6s  %s\n' "$1 (median of $runs)" "ours s/MB" "pdfunite s/MB" \
    "qpdf s/MB" "x unite" "x qpdf" "mem x" "links landing: ours | pdfunite | qpdf"
}

# One job: a label and the bash snippets of this program, pdfunite ("" when it cannot
# do the job) and qpdf, run in turn $runs times; prints the medians, this program's
# ratios to each (memory to pdfunite's, else qpdf's) and, unless NO_LINKS is set, the
# links landing in each one's output of the last run.
compare() {
  local label=$1
  local -a names=(ours unite qpdf) snippets=("$2" "$3" "$4") s mb links
  local i k
  for k in 0 1 2; do : >"$work/${names[k]}"; done
  for ((i = 0; i < runs; i++)); do
    for k in 0 1 2; do
      [ -n "${snippets[k]}" ] || continue
      measure "${snippets[k]}" >>"$work/${names[k]}"
      if [ $((i + 1)) -eq "$runs" ]; then
        links[k]=$([ -n "${NO_LINKS:-}" ] && echo - || landing_links)
      fi
    done
  done
  for k in 0 1 2; do
    if [ -s "$work/${names[k]}" ]; then
      s[k]=$(cut -d' ' -f1 "$work/${names[k]}" | median)
      mb[k]=$(cut -d' ' -f2 "$work/${names[k]}" | median)
    else
      s[k]=0 mb[k]=0 links[k]=-
    fi
  done
  printf '%s\n' "${s[0]}" >"$work/last-ours-s"
  awk -v l="$label" -v a="${s[0]}" -v am="${mb[0]}" -v b="${s[1]}" -v bm="${mb[1]}" -v c="${s[2]}" -v cm="${mb[2]}" \
    -v la="${links[0]}" -v lb="${links[1]}" -v lc="${links[2]}" 'BEGIN {
    cell = "%7.2f/%-7.1f"
    printf "%-34s " cell " ", l, a, am
    if (b > 0) printf cell " ", b, bm; else printf "%15s ", "-"
    printf cell " %8s %8s %6.2f  %s | %s | %s\n", c, cm, (b > 0 ? sprintf("%.2f", a / b) : "-"),
      (c > 0 ? sprintf("%.2f", a / c) : "-"), (b > 0 ? am / bm : am / cm), la, lb, lc }'
}

# ---- the 8 largest link-heavy manuals, merged as 8 files
if [[ $sections == *" manuals "* ]]; then
  : >"$work/candidates"
  while read -r size f; do
    pdfinfo "$f" >"$work/info" 2>/dev/null && ! grep -q '^Encrypted: *yes' "$work/info" || continue
    pages=$(awk '/^Pages:/ { print $2 }' "$work/info")
    read -r links _ < <("$landing" "$f" 2>/dev/null) || continue
    [ "$links" -ge $((10 * pages)) ] || continue
    printf '%s\t%s\t%s\n' "$pages" "$links" "$f" >>"$work/candidates"
    [ "$(wc -l <"$work/candidates")" -lt 8 ] || break
  done < <(find "$docs" -name '*.pdf' -type f -printf '%s %p\n' | sort -k1,1nr | sort -u -k1,1nr -s | head -60)
  mkdir -p "$work/manuals"
  i=0
  while IFS=$'\t' read -r pages links f; do
    i=$((i + 1))
    ln -s "$f" "$work/manuals/$i-$(basename "$f")"
    printf '  %s: %d pages, %d links\n' "$f" "$pages" "$links"
  done <"$work/candidates"
  printf '\n%d manuals: %d pages, %d links, %d MB\n' "$i" "$(awk -F'\t' '{ s += $1 } END { print s }' "$work/candidates")" \
    "$(awk -F'\t' '{ s += $2 } END { print s }' "$work/candidates")" $(( $(cat "$work/manuals"/* | wc -c) >> 20 ))
  load
  header "job"
  compare "merge the 8 manuals" '"$merger" "$work/out/merged.pdf" "$work"/manuals/*' \
    'pdfunite "$work"/manuals/* "$work/out/united.pdf"' \
    'qpdf --empty --pages "$work"/manuals/* -- "$work/out/qpdf.pdf" || [ $? -eq 3 ]'
  load
fi

# ---- one manual, 1x and 8x
if [[ $sections == *" manual "* ]]; then
  pages=$(qpdf --show-npages "$manual")
  half=$((pages / 2))
  export half
  printf '\n%s: %d pages, %s links landing, %d MB\n' "$manual" "$pages" "$("$landing" "$manual" | awk '{ print $2 "/" $1 }')" \
    $(( $(stat -L -c %s "$manual") >> 20 ))
  load
  header "job"
  for copies in 1 8; do
    rm -rf "$work/in" && mkdir "$work/in"
    for ((c = 1; c <= copies; c++)); do ln -s "$manual" "$work/in/$c.pdf"; done
    compare "${copies}x merge" '"$merger" "$work/out/merged.pdf" "$work"/in/*' \
      'pdfunite "$work"/in/* "$work/out/united.pdf"' \
      'qpdf --empty --pages "$work"/in/* -- "$work/out/qpdf.pdf" || [ $? -eq 3 ]'
    eval "merge_${copies}x=\$(cat \"\$work/last-ours-s\")"
    compare "${copies}x extract the first half" '"$driver" extract "$work/out" 1 "$half" "$work"/in/*' "" \
      'for f in "$work"/in/*; do qpdf --empty --pages "$f" 1-"$half" -- "$work/out/$(basename "$f")" || [ $? -eq 3 ]; done'
    eval "extract_${copies}x=\$(cat \"\$work/last-ours-s\")"
    compare "${copies}x remove the first half" '"$driver" remove "$work/out" 1 "$half" "$work"/in/*' "" \
      'for f in "$work"/in/*; do qpdf --empty --pages "$f" $((half + 1))-z -- "$work/out/$(basename "$f")" || [ $? -eq 3 ]; done'
    eval "remove_${copies}x=\$(cat \"\$work/last-ours-s\")"
  done
  rm -rf "$work/in" && mkdir "$work/in" && ln -s "$manual" "$work/in/1.pdf"
  NO_LINKS=1 compare "1x split, parts of 1 page" '"$driver" split "$work/out" 1 "$work"/in/*' "" \
    'qpdf --split-pages "$work/in/1.pdf" "$work/out/part.pdf"'
  for job in merge extract remove; do
    one=${job}_1x eight=${job}_8x
    awk -v j="$job" -v a="${!one}" -v b="${!eight}" 'BEGIN { printf "  8x %s / 1x: %.2f (goal <= 9)\n", j, (a > 0 ? b / a : 0) }'
  done
  load
fi

# ---- a documentation corpus, merged
if [[ $sections == *" corpus "* ]]; then
  mkdir -p "$work/corpus"
  i=0
  while IFS= read -r -d '' f; do
    pdfinfo "$f" >"$work/info" 2>/dev/null && ! grep -q '^Encrypted: *yes' "$work/info" || continue
    qpdf --show-npages "$f" >/dev/null 2>&1 || continue
    i=$((i + 1))
    ln -s "$f" "$(printf '%s/%04d-%s' "$work/corpus" "$i" "$(basename "$f")")"
    [ "$i" -lt "$corpus_files" ] || break
  done < <(find "$docs" -name '*.pdf' -type f -print0 | sort -z)
  printf '\ncorpus: %d files of %s, %d MB\n' "$i" "$docs" $(( $(cat "$work/corpus"/* | wc -c) >> 20 ))
  load
  header "job"
  compare "merge the corpus" '"$merger" "$work/out/merged.pdf" "$work"/corpus/*' \
    'pdfunite "$work"/corpus/* "$work/out/united.pdf"' \
    'qpdf --empty --pages "$work"/corpus/* -- "$work/out/qpdf.pdf" || [ $? -eq 3 ]'
  load
fi
