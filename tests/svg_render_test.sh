#!/usr/bin/env bash
# Parses every sample picture as XML and renders it to PNG with a real SVG renderer: each single
# picture comes out 720 x 500, the stacked documents 720 x 500 per culvert and the documents of no
# culvert 720 x 40, whether the root's height was written in place or left to the renderer; the
# published method's performance curves 720 x 500 each, and stacked 720 x 500 per culvert.
# Usage: svg_render_test.sh <svg_samples binary> <xmllint> <rsvg-convert>
# With CULVERTS_SVG_KEEP=DIR the pictures and their PNGs are left in DIR to be looked at.
set -euo pipefail
samples=$1
xmllint=$2
rsvg=$3
if [ -n "${CULVERTS_SVG_KEEP:-}" ]; then
  folder=$CULVERTS_SVG_KEEP
  mkdir -p "$folder"
else
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
fi
"$samples" "$folder"

# The width and height a PNG's header gives.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d x %d", $1*2^24+$2*2^16+$3*2^8+$4, $5*2^24+$6*2^16+$7*2^8+$8 }'
}

pictures=0
curves=0
for svg in "$folder"/*.svg; do
  case $(basename "$svg") in
    stacked* | empty* | hds5-stacked*) ;;
    hds5-*) curves=$((curves + 1)) ;;
    *) pictures=$((pictures + 1)) ;;
  esac
done
failed=0
for svg in "$folder"/*.svg; do
  name=$(basename "$svg" .svg)
  expected="720 x 500"
  case $name in
    stacked*) expected="720 x $((pictures * 500))" ;;
    hds5-stacked*) expected="720 x $((curves * 500))" ;;
    empty*) expected="720 x 40" ;;
  esac
  if ! "$xmllint" --noout "$svg"; then
    echo "$name.svg is not well-formed XML"
    failed=1
    continue
  fi
  if ! "$rsvg" --format=png --output="$folder/$name.png" "$svg"; then
    echo "$name.svg does not render"
    failed=1
    continue
  fi
  actual=$(png_size "$folder/$name.png")
  if [ "$actual" != "$expected" ]; then
    echo "$name.png is $actual, not $expected"
    failed=1
  fi
done
[ "$failed" -eq 0 ] &&
  echo "$pictures pictures, 2 stacked and 2 empty documents, $curves performance curves and their stack parse and render"
exit "$failed"
