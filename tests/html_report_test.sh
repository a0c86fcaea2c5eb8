#!/usr/bin/env bash
# The HTML report in a real browser. The driver writes three small reports: `fixture`, culverts
# that try every part of a page, `paper`, culverts as an inventory holds them, and `hds5`,
# performance tables of the published method. tidy finds no
# error in them; they are UTF-8 throughout and hold no direction control of an id; they fetch
# nothing; headless Chromium takes a screenshot and prints each to PDF on A4 and on US Letter.
# The PDFs are read back with pdftotext (report_pages.awk): each culvert starts a page and ends
# with its limits, nothing is shrunk to fit, every word is inside the page's margins, and each
# rating curve is on one page, as wide as the text, at least 90 mm tall, its text at least 7 pt,
# each design point named by its flow beside it. In `paper`, a culvert without design flows takes
# one page, and a long design table sends its chart whole to the next page. A screening report
# opens with its cover, and numbers its pages.
# Usage: html_report_test.sh <html_report_driver> <work folder>
# The reports, the screenshot, the PDFs and a PNG of each first page stay in the work folder.
set -euo pipefail
driver=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
cd "$work"
rm -f ./*.pdf ./*.png

fail() {
  echo "html report: $*"
  exit 1
}

documents=(fixture paper hds5)
for doc in "${documents[@]}"; do
  "$driver" "$doc" >"$doc.html"
  "$driver" flows "$doc" >"$doc-flows.txt"
  culverts=$(grep -c '<section class="culvert">' "$doc.html")
  [ "$culverts" -gt 1 ] || fail "$doc: the driver wrote $culverts culverts"

  set +e
  tidy_errors=$(tidy -errors -q "$doc.html" 2>&1)
  tidy_status=$?
  set -e
  if [ "$tidy_status" -ge 2 ] || [ -n "$tidy_errors" ]; then
    fail "$doc: tidy finds errors (status $tidy_status):
$tidy_errors"
  fi

  iconv -f UTF-8 -t UTF-8 "$doc.html" >/dev/null || fail "$doc: the report is not UTF-8"
  if LC_ALL=C grep -n $'\xe2\x80\xae' "$doc.html"; then
    fail "$doc: the report holds a direction control from an id"
  fi

  if grep -Eion '<script|<link|<img|<iframe|<object|<embed|src=|href=|url\(|@import' "$doc.html"; then
    fail "$doc: the report refers to something outside itself"
  fi
done

# The browser on a fresh profile, with nothing of its own fetched; the sandbox needs a non-root user.
browse() {
  local profile status
  profile=$(mktemp -d)
  local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --user-data-dir="$profile")
  if [ "$(id -u)" -eq 0 ]; then
    flags+=(--no-sandbox)
  fi
  set +e
  chromium "${flags[@]}" "$@" >>chromium.log 2>&1
  status=$?
  set -e
  rm -rf "$profile"
  return "$status"
}

browse --window-size=1000,1400 --screenshot="$work/screen.png" "file://$work/fixture.html" ||
  fail "chromium could not take a screenshot (see $work/chromium.log)"
[ "$(head -c 8 screen.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the screenshot is not a PNG"

# Words of page $2 of PDF $1 outside the margins: x from $3 to $4 points.
words_outside() {
  pdftotext -f "$2" -l "$2" -bbox "$1" - |
    awk -v lo="$3" -v hi="$4" -F'"' '/<word / {
      if ($2 < lo || $6 > hi) { sub(/.*">/, ""); sub(/<\/word>.*/, ""); print }
    }'
}

# The picture's width and height and its frame's left and right, in its own units.
read -r picture_width picture_height plot_left plot_right <<<"$("$driver" geometry)"

# Each paper: its name as pdfinfo says it, its width in points, and the width of its text in mm
# (the paper's less the 12 mm margins at each side, 34 points).
for paper in "A4 A4 595 186" "letter letter 612 191.9"; do
  read -r size name width text_width <<<"$paper"
  for doc in "${documents[@]}"; do
    pdf=$doc-$name.pdf
    sed "s|</head>|<style>@page { size: $size portrait; }</style></head>|" "$doc.html" >"$doc-$name.html"
    browse --no-pdf-header-footer --print-to-pdf="$work/$pdf" "file://$work/$doc-$name.html" ||
      fail "chromium could not print $doc on $name (see $work/chromium.log)"
    info=$(pdfinfo "$pdf")
    grep -q "^Page size:.*($name)" <<<"$info" || fail "$pdf: $(grep '^Page size' <<<"$info")"
    pages=$(awk '/^Pages:/ { print $2 }' <<<"$info")
    for page in $(seq 1 "$pages"); do
      # A page laid out wider than the paper is shrunk to fit by the browser: the 7.5 pt first
      # line of a culvert comes out smaller.
      height=$(pdftotext -f "$page" -l "$page" -bbox "$pdf" - |
        awk -F'"' '/<word / && !seen { if ($0 ~ />CULVERT</) print $8 - $4; seen = 1 }')
      if [ -n "$height" ]; then
        awk -v h="$height" 'BEGIN { exit !(h >= 8) }' || fail "$pdf page $page: shrunk to fit"
      fi
      outside=$(words_outside "$pdf" "$page" 33 $((width - 33)))
      [ -z "$outside" ] || fail "$pdf page $page: cut at the edge: $outside"
    done
    one_page=0
    [ "$doc" = paper ] && one_page=1
    report=$(pdftotext -bbox "$pdf" - |
      awk -v plot_left="$plot_left" -v plot_right="$plot_right" -v picture_width="$picture_width" \
        -v picture_height="$picture_height" -v text_width="$text_width" -v flows="$doc-flows.txt" \
        -v one_page="$one_page" -f "$here/report_pages.awk")
    echo "$pdf:"
    sed 's/^/  /' <<<"$report"
    if grep -q '^FAIL' <<<"$report"; then
      fail "$pdf: $(grep '^FAIL' <<<"$report")"
    fi
    pdftoppm -r 80 -png -f 1 -l 1 "$pdf" "$doc-$name-page"
  done
done
# An inventory's report ends in a page of its rows: the counts, then the skipped rows' table,
# printed over as many pages as it takes, each row once and every word inside the margins.
"$driver" inventory >inventory.html
set +e
tidy_errors=$(tidy -errors -q inventory.html 2>&1)
tidy_status=$?
set -e
if [ "$tidy_status" -ge 2 ] || [ -n "$tidy_errors" ]; then
  fail "tidy finds errors in the inventory's report (status $tidy_status):
$tidy_errors"
fi
for paper in "A4 A4 595" "letter letter 612"; do
  read -r size name width <<<"$paper"
  sed "s|</head>|<style>@page { size: $size portrait; }</style></head>|" inventory.html \
    >"inventory-$name.html"
  browse --no-pdf-header-footer --print-to-pdf="$work/inventory-$name.pdf" \
    "file://$work/inventory-$name.html" ||
    fail "chromium could not print the inventory's report on $name (see $work/chromium.log)"
  pages=$(pdfinfo "inventory-$name.pdf" | awk '/^Pages:/ { print $2 }')
  [ "$pages" -ge 3 ] || fail "$name: the inventory's report has $pages pages"
  # The two culverts' pages, then the rows' page.
  pdftotext -f 2 -l 2 "inventory-$name.pdf" - | grep -q "Skipped rows" &&
    fail "$name: the skipped rows start on a culvert's page"
  first=$(pdftotext -f 3 -l 3 -layout "inventory-$name.pdf" -)
  grep -q "Rows of the inventory" <<<"$first" || fail "$name page 3: not the page of the rows"
  grep -q "82 rows read: 2 culverts rated, 80 rows skipped" <<<"$first" ||
    fail "$name page 3: no counts of the rows"
  grep -q "Skipped rows" <<<"$first" || fail "$name page 3: no table of the skipped rows"
  rows=$(pdftotext -f 3 -layout "inventory-$name.pdf" -)
  for line in $(seq 10001 10080); do
    count=$(grep -cE "^ *$line " <<<"$rows" || true)
    [ "$count" -eq 1 ] || fail "$name: skipped line $line printed $count times"
  done
  for page in $(seq 3 "$pages"); do
    outside=$(words_outside "inventory-$name.pdf" "$page" 33 $((width - 33)))
    [ -z "$outside" ] || fail "$name page $page of the inventory's report: cut at the edge: $outside"
  done
done

# A screening report of each method: tidy finds no error and it fetches nothing; printed on both
# papers, its cover is the first page (the totals and the chart of HW/D on it), the culverts'
# pages follow with the failing ones first, and every page carries the project's name at its
# head and "Page N of M" at its foot, inside the margins. The order expected comes from the
# statuses the screening gives (the driver's `statuses`), not from the report.
project='Route 9 "east" <phase 2> & ditches'
for doc in screening screening-hds5; do
  "$driver" "$doc" >"$doc.html"
  set +e
  tidy_errors=$(tidy -errors -q "$doc.html" 2>&1)
  tidy_status=$?
  set -e
  if [ "$tidy_status" -ge 2 ] || [ -n "$tidy_errors" ]; then
    fail "$doc: tidy finds errors (status $tidy_status):
$tidy_errors"
  fi
  if grep -Eion '<script|<link|<img|<iframe|<object|<embed|src=|href=|url\(|@import' "$doc.html"; then
    fail "$doc: the report refers to something outside itself"
  fi
  "$driver" statuses "$doc" >"$doc-statuses.txt"
  expected=$( (awk -F'\t' '$1 == "FAIL" { print $2 }' "$doc-statuses.txt"
    awk -F'\t' '$1 != "FAIL" { print $2 }' "$doc-statuses.txt") | sed 's/^/Culvert /')
  for paper in "A4 A4 595" "letter letter 612"; do
    read -r size name width <<<"$paper"
    pdf=$doc-$name.pdf
    sed "s|</head>|<style>@page { size: $size portrait; }</style></head>|" "$doc.html" >"$doc-$name.html"
    browse --no-pdf-header-footer --print-to-pdf="$work/$pdf" "file://$work/$doc-$name.html" ||
      fail "chromium could not print $doc on $name (see $work/chromium.log)"
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
    culverts=$(wc -l <"$doc-statuses.txt")
    [ "$pages" -gt "$culverts" ] || fail "$pdf: $pages pages for $culverts culverts and a cover"
    cover=$(pdftotext -f 1 -l 1 "$pdf" -)
    for words in "CULVERT SCREENING REPORT" "Totals" "HW/D at the largest design flow" \
      "Culverts"; do
      grep -qF "$words" <<<"$cover" || fail "$pdf page 1: not the cover (no \"$words\")"
    done
    grep -qE "^Skipped rows|^No row was skipped" <<<"$cover" || fail "$pdf page 1: no skipped rows"
    grep -q "^CULVERT RATING REPORT" <<<"$cover" && fail "$pdf page 1: a culvert's page"
    for page in $(seq 1 "$pages"); do
      text=$(pdftotext -f "$page" -l "$page" "$pdf" -)
      grep -qxF "Page $page of $pages" <<<"$text" || fail "$pdf page $page: no \"Page $page of $pages\""
      grep -qxF "$project" <<<"$text" || fail "$pdf page $page: no project's name"
      outside=$(words_outside "$pdf" "$page" 33 $((width - 33)))
      [ -z "$outside" ] || fail "$pdf page $page: cut at the edge: $outside"
    done
    printed=$(pdftotext -f 2 "$pdf" - | grep '^Culvert ' | grep -v '^Culvert screening report' || true)
    [ "$printed" = "$expected" ] || fail "$pdf: the culverts' pages in the order
$printed
not
$expected"
    echo "$pdf: a cover and $culverts culverts on $pages pages, each numbered, the failing first"
  done
done

echo "html report: every chart whole, as wide as the text and 90 mm tall or more; pictures in $work"
