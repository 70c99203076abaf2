#!/usr/bin/env bash
# What a reader prints of annotated, form and layered pages, kept through a build and a
# merge: real files of TeX packages' documentation (comments and markup of LaTeX comment
# packages, forms with and without appearances, layers kept off at start) built One to One
# by the file managers' launcher (velmora-file-action, the real program, page size taken
# from each source page) and merged with themselves by the merger's driver
# (bench_tool_merge). Every page of the source and of both outputs is rendered by poppler
# (pdftoppm) and compared with the source's page as poppler draws it: per file, its
# pages, its annotations by kind (with how many carry no appearance of their own, lack
# the print flag or have a /Rect of no area), its layers (and how many are off at
# start), then per output the share of pixels that differ (ImageMagick's compare, beyond
# a fuzz) per page as the mean and the maximum, and the worst page with the kinds it
# holds. The merge's two copies count as pages of their own. Two more rows compare the
# merge with the source as MuPDF draws both ("mupdf") and as Ghostscript prints both
# ("gsprint": only annotations with the print flag, as this program keeps them; poppler
# and MuPDF draw the others too). Every output is checked by qpdf --check and by MuPDF
# (any error it prints).
#   bench/annotated-pages.sh [build folder] [PDF files...]
# Without files, fourteen documentation files of texlive-latex-extra-doc are used, the
# package installed first when missing (needs root and the package lists). Runs on a
# display of its own (tests/support/own-display). Environment: ANNOTATED_PAGES_DPI
# (default 50), ANNOTATED_PAGES_FUZZ (default 10%), ANNOTATED_PAGES_KEEP=folder keeps
# the renderings and outputs there for a look at the worst pages.
# Needs: Xvfb, openbox, xdotool, poppler-utils, mupdf-tools, ghostscript, qpdf,
# ImageMagick, python3; the build's velmora-pdf-manager, velmora-file-action and
# bench_tool_merge.
# Goal: no page of either output differs from the source's by more than 1 % of its
# pixels, and every output passes both checks.
set -euo pipefail
export LC_NUMERIC=C  # the figures' decimal point

here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VELMORA_ANNOTATED_PAGES_DISPLAY:-}" ]; then
  VELMORA_ANNOTATED_PAGES_DISPLAY=1 exec "$here/../tests/support/own-display" -- "$0" "$@"
fi
build=$(cd "${1:-build}" && pwd)
shift || true
dpi=${ANNOTATED_PAGES_DPI:-50}
fuzz=${ANNOTATED_PAGES_FUZZ:-10%}
launcher="$build/velmora-file-action"
merger="$build/bench/bench_tool_merge"
[ -x "$launcher" ] && [ -x "$build/velmora-pdf-manager" ] && [ -x "$merger" ] || {
  echo "build the program first: cmake --build $build --target velmora-pdf-manager velmora-file-action bench_tool_merge" >&2
  exit 1
}
for tool in xdotool pdftoppm mutool gs qpdf compare od python3; do
  command -v $tool >/dev/null || { echo "$tool is not installed (scripts/install-deps --tests)" >&2; exit 1; }
done

packages=(texlive-latex-extra-doc)
docs=/usr/share/doc/texlive-doc/latex
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  files=(
    "$docs/pdfcomment/example.pdf"                             # every markup kind, no appearances
    "$docs/pdfcomment/pdfcomment.pdf"                          # a table of note icons, a file attachment
    "$docs/pdfmarginpar/pdfmarginpar.pdf"                      # free text and notes in the margin
    "$docs/pdfcomment/example_latex_dvips_ps2pdf.pdf"          # the same through ps2pdf: boxes of their own
    "$docs/fancytooltips/examples/fancytooltips-example.pdf"   # NeedAppearances form
    "$docs/grayhints/examples/gh-eforms.pdf"                   # text fields with their hints
    "$docs/interactiveworkbook/samplefiles/field.pdf"          # 50 text fields
    "$docs/eq-pin2corr/examples/qz-p2c.pdf"                    # a quiz: fields, check boxes, buttons
    "$docs/tdclock/tdclock-doc.pdf"                            # 135 fields without appearances
    "$docs/forms16be/doc/forms16be-man.pdf"                    # fields with appearances, a layer kept off
    "$docs/ocg-p/examples/ocg-p_example_4.pdf"                 # layers switched by buttons
    "$docs/hrefhide/hrefhide-example.pdf"                      # text hidden in a layer kept off
    "$docs/ocgx/demo-ocgx.pdf"                                 # 33 layers
    "$docs/animate/animate.pdf"                                # animation frames as layers, widgets, media
  )
  missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing ${missing[*]} for the documentation files ..."
    DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=900 --no-install-recommends \
      "${missing[@]}" >/dev/null
  fi
fi
for f in "${files[@]}"; do [ -r "$f" ] || { echo "$f is missing (packages ${packages[*]})" >&2; exit 1; }; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keep=${ANNOTATED_PAGES_KEEP:-}
mkdir -p "$work/in" "$work/built" "$work/merged" "$work/config/Brenholt Software"

# Copies under numbered names: files of different packages share names, and a build
# writes each output under its source's name.
names=()
for i in "${!files[@]}"; do
  name=$(printf '%02d-%s' $((i + 1)) "$(basename "${files[$i]}")")
  cp "${files[$i]}" "$work/in/$name"
  names+=("$name")
done

seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { print b - a }'; }

# ---- the build: the launcher's One to One, as a file manager starts it, into a folder
# of its own; Enter takes the end of the build's default button once every file is there.
printf '[Settings/GeneralSettings]\nGeneralSettings_DestinationPDFFilePathOptions=1\nGeneralSettings_DestinationPDFFilePathString=%s\n[Settings/PDFPageOptions]\nPDFPageOptions_PageSizeOptions=0\nPDFPageOptions_PageSizeStandard_ComboIndex=0\n' \
  "$work/built" >"$work/config/Brenholt Software/Velmora PDF Manager (Standard Edition).conf"
start=$(date +%s.%N)
(cd "$work" && exec env HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
  "$launcher" one-to-one -- "${names[@]/#/$work/in/}" >"$work/launcher.log" 2>&1) &
pid=$!
for _ in $(seq 1 3000); do
  kill -0 $pid 2>/dev/null || break
  [ "$(find "$work/built" -name '*.pdf' | wc -l)" -ge ${#names[@]} ] && xdotool key Return
  sleep 0.2
done
if kill -0 $pid 2>/dev/null; then
  echo "the build did not end within 10 minutes" >&2
  kill $pid
  exit 1
fi
status=0
wait $pid || status=$?
printf 'build (launcher, One to One): %d of %d files in %.1f s, exit %d\n' "$(find "$work/built" -name '*.pdf' | wc -l)" \
  ${#names[@]} "$(seconds_since "$start")" $status
[ -s "$work/launcher.log" ] && sed 's/^/  /' "$work/launcher.log"

# ---- the merge: each file merged with itself, so that its layers and fields meet a
# second copy of themselves.
start=$(date +%s.%N)
for name in "${names[@]}"; do
  "$merger" "$work/merged/$name" "$work/in/$name" "$work/in/$name" >/dev/null 2>"$work/merge.log" ||
    { echo "the merge of $name failed:" >&2; cat "$work/merge.log" >&2; }
done
printf 'merge (driver, each file with itself): %.1f s\n' "$(seconds_since "$start")"

# The annotations by kind of a file ("Kind n", then how many carry no normal appearance,
# lack the print flag, or have a /Rect of no area: "(m without, k unprinted, j zero
# box)"), its layers ("layers n, m off") and a line per page with its kinds.
describe() {
  qpdf --warning-exit-0 --json=2 --json-key=qpdf "$1" 2>/dev/null | python3 -c '
import json, sys
from collections import Counter
objects = json.load(sys.stdin)["qpdf"][1]
def value(x):
    if isinstance(x, str) and x.endswith(" R"):
        x = objects.get("obj:" + x, {}).get("value", objects.get("obj:" + x, {}).get("stream", {}).get("dict"))
    return x
def pages(node, seen):
    node = value(node) or {}
    if id(node) in seen: return
    seen.add(id(node))
    if node.get("/Type") == "/Pages" or "/Kids" in node:
        for kid in value(node.get("/Kids")) or []: yield from pages(kid, seen)
    else: yield node
trailer = objects["trailer"]["value"]
root = value(trailer["/Root"])
kinds, without, unprinted, flat, per_page = Counter(), Counter(), Counter(), Counter(), []
for page in pages(root["/Pages"], set()):
    here = Counter()
    for annotation in value(page.get("/Annots")) or []:
        annotation = value(annotation) or {}
        kind = str(annotation.get("/Subtype", "/?"))[1:]
        if kind in ("Link", "Popup"): continue
        kinds[kind] += 1; here[kind] += 1
        ap = value(annotation.get("/AP")) or {}
        if not ap.get("/N"): without[kind] += 1
        if not int(value(annotation.get("/F")) or 0) & 4: unprinted[kind] += 1
        rect = [float(value(v)) for v in value(annotation.get("/Rect")) or []]
        if len(rect) != 4 or rect[0] == rect[2] or rect[1] == rect[3]: flat[kind] += 1
    per_page.append(" ".join(f"{k} {n}" for k, n in sorted(here.items())) or "-")
def notes(k):
    said = [f"{c[k]} {what}" for c, what in ((without, "without"), (unprinted, "unprinted"), (flat, "zero box")) if c[k]]
    joined = ", ".join(said)
    return f" ({joined})" if said else ""
summary = ", ".join(f"{k} {n}{notes(k)}" for k, n in sorted(kinds.items()))
oc = value(root.get("/OCProperties")) or {}
groups = value(oc.get("/OCGs")) or []
off = value((value(oc.get("/D")) or {}).get("/OFF")) or []
print((summary or "no annotations") + (f"; layers {len(groups)}, {len(off)} off" if groups else ""))
for line in per_page: print(line)
'
}

# Renders a PDF's pages as <prefix>-<page>.png by poppler, MuPDF or Ghostscript as it
# prints (the annotations a printer gets: those with the print flag), each over the crop
# box, what a reader shows.
render() {
  case $3 in
    mupdf) mutool draw -q -r "$dpi" -o "$2-%d.png" "$1" 2>/dev/null ;;
    gs) gs -q -dSAFER -dBATCH -dNOPAUSE -dPrinted -dUseCropBox -sDEVICE=png16m -r"$dpi" -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
      -o "$2-%d.png" "$1" >/dev/null 2>&1 ;;
    poppler)
      pdftoppm -cropbox -r "$dpi" -png "$1" "$2" 2>/dev/null
      # pdftoppm pads page numbers to the width of the last: one name for the comparisons.
      local png n
      for png in "$2"-*.png; do
        n=${png##*-}
        n=${n%.png}
        [ "$n" = "$((10#$n))" ] || mv "$png" "$2-$((10#$n)).png"
      done ;;
  esac
}

# Lines "<output page> <per cent>": the share of pixels of each output page differing from
# its source page beyond the fuzz, "size" when their sizes differ, "none" when the output
# lacks the page. Arguments: the source's and the output's rendering prefixes, the
# source's pages, the copies of them the output holds.
differences() {
  local p c ae size
  for ((c = 0; c < $4; c++)); do
    for ((p = 1; p <= $3; p++)); do
      if [ ! -f "$2-$((c * $3 + p)).png" ]; then
        echo "$((c * $3 + p)) none"
        continue
      fi
      ae=$(compare -metric AE -fuzz "$fuzz" "$1-$p.png" "$2-$((c * $3 + p)).png" null: 2>&1) || true
      # A PNG's width and height: bytes 16 to 23, big-endian.
      size=$(od -An -tu1 -j16 -N8 "$1-$p.png")
      case $ae in
        *differ*|*size*) echo "$((c * $3 + p)) size" ;;
        *) echo "$((c * $3 + p)) $ae $size" | awk '{
             w = (($3 * 256 + $4) * 256 + $5) * 256 + $6; h = (($7 * 256 + $8) * 256 + $9) * 256 + $10
             printf "%d %.2f\n", $1, 100 * $2 / (w * h) }' ;;
      esac
    done
  done
}

# "mean max worst-page" over lines "<page> <share>"; pages missing or of another size
# count as 100.
summarise() {
  awk '{ v = ($2 == "size" || $2 == "none") ? 100 : $2; s += v; if (NR == 1 || v > m) { m = v; w = $1 } }
       END { printf "%.2f %.2f %s\n", s / NR, m, w }'
}

# MuPDF's errors over a file, or "ok".
mupdf_check() {
  local errors
  errors=$(mutool draw -r 9 -F pgm -o /dev/null "$1" 2>&1 | grep -ci 'error' || true)
  [ "$errors" -eq 0 ] && echo ok || echo "$errors errors"
}

qpdf_check() {
  local out
  out=$(qpdf --check "$1" 2>&1) && echo ok || echo "$(grep -ci 'warning\|error' <<<"$out") problems"
}

# Rows: the build and the merge by poppler; the merge by MuPDF and by Ghostscript
# printing, each against the source as that reader draws it.
rows=("built poppler built 1" "merge poppler merged 2" "mupdf mupdf merged 2" "gsprint gs merged 2")
for name in "${names[@]}"; do
  src="$work/in/$name"
  r="$work/r/$name"
  mkdir -p "$r"
  n=$(qpdf --warning-exit-0 --show-npages "$src" 2>/dev/null)
  describe "$src" >"$r/kinds"
  printf '\n%s: %d pages; %s\n' "$name" "$n" "$(head -1 "$r/kinds")"
  for reader in poppler mupdf gs; do render "$src" "$r/source-$reader" $reader & done
  for output in built merged; do
    [ -f "$work/$output/$name" ] || continue
    for reader in poppler mupdf gs; do
      [ $output = built ] && [ $reader != poppler ] && continue
      render "$work/$output/$name" "$r/$output-$reader" $reader &
    done
  done
  wait
  for row in "${rows[@]}"; do
    read -r label reader output copies <<<"$row"
    differences "$r/source-$reader" "$r/$output-$reader" "$n" "$copies" >"$r/$label" &
  done
  wait
  printf '  %-8s %7s %7s  %-36s %-10s %s\n' output "mean %" "max %" "worst page (its kinds)" "qpdf" "mupdf"
  for row in "${rows[@]}"; do
    read -r label reader output copies <<<"$row"
    read -r mean max worst < <(summarise <"$r/$label")
    qpdf_said="" mupdf_said=""
    if [ $reader = poppler ]; then
      if [ -f "$work/$output/$name" ]; then
        qpdf_said=$(qpdf_check "$work/$output/$name")
        mupdf_said=$(mupdf_check "$work/$output/$name")
      else
        qpdf_said=missing
      fi
    fi
    printf '  %-8s %7.2f %7.2f  %-36s %-10s %s\n' "$label" "$mean" "$max" \
      "$worst ($(sed -n "$(( (worst - 1) % n + 2 ))p" "$r/kinds"))" "$qpdf_said" "$mupdf_said"
  done
done
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp -r "$work/in" "$work/built" "$work/merged" "$work/r" "$keep/"
  echo "renderings and outputs kept in $keep"
fi
echo "  goal: every page's max % <= 1 in both outputs; qpdf and mupdf ok"
