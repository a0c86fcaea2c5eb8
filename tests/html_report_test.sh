#!/usr/bin/env bash
# The HTML report in a real browser. The driver writes a small report; tidy finds no error in it;
# it is UTF-8 throughout and holds no direction control of an id; it fetches nothing; headless
# Chromium takes a screenshot of it and prints it to PDF on A4 and on US Letter: one page per
# culvert, each page the whole of its culvert (from the heading to the limits, so no table is
# split), every word inside the page's margins.
# Usage: html_report_test.sh <html_report_driver> <work folder>
# The report, the screenshot, the PDFs and a PNG of each first page stay in the work folder.
set -euo pipefail
driver=$1
work=$2
mkdir -p "$work"
cd "$work"
rm -f ./*.pdf ./*.png

fail() {
  echo "html report: $*"
  exit 1
}

"$driver" fixture >report.html
culverts=$(grep -c '<section class="culvert">' report.html)
[ "$culverts" -gt 1 ] || fail "the driver wrote $culverts culverts"

set +e
tidy_errors=$(tidy -errors -q report.html 2>&1)
tidy_status=$?
set -e
if [ "$tidy_status" -ge 2 ] || [ -n "$tidy_errors" ]; then
  fail "tidy finds errors (status $tidy_status):
$tidy_errors"
fi

iconv -f UTF-8 -t UTF-8 report.html >/dev/null || fail "the report is not UTF-8"
if LC_ALL=C grep -n $'\xe2\x80\xae' report.html; then
  fail "the report holds a direction control from an id"
fi

if grep -Eion '<script|<link|<img|<iframe|<object|<embed|src=|href=|url\(|@import' report.html; then
  fail "the report refers to something outside itself"
fi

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

browse --window-size=1000,1400 --screenshot="$work/screen.png" "file://$work/report.html" ||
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

# Each paper: its name as pdfinfo says it, and its width in points.
for paper in "A4 A4 595" "letter letter 612"; do
  read -r size name width <<<"$paper"
  sed "s|</head>|<style>@page { size: $size portrait; }</style></head>|" report.html >"$name.html"
  browse --no-pdf-header-footer --print-to-pdf="$work/$name.pdf" "file://$work/$name.html" ||
    fail "chromium could not print the report on $name (see $work/chromium.log)"
  info=$(pdfinfo "$name.pdf")
  grep -q "^Page size:.*($name)" <<<"$info" || fail "$name: $(grep '^Page size' <<<"$info")"
  pages=$(awk '/^Pages:/ { print $2 }' <<<"$info")
  [ "$pages" -eq "$culverts" ] || fail "$name: $pages pages for $culverts culverts"
  for page in $(seq 1 "$pages"); do
    text=$(pdftotext -f "$page" -l "$page" -layout "$name.pdf" -)
    grep -q "CULVERT RATING REPORT" <<<"$text" || fail "$name page $page: no culvert starts there"
    # A page laid out wider than the paper is shrunk to fit by the browser: its 7.5 pt first line
    # comes out smaller.
    height=$(pdftotext -f "$page" -l "$page" -bbox "$name.pdf" - |
      awk -F'"' '/<word / && !seen { print $8 - $4; seen = 1 }')
    awk -v h="$height" 'BEGIN { exit !(h >= 8) }' || fail "$name page $page: shrunk to fit"
    grep -q "Limits" <<<"$text" || fail "$name page $page: the culvert does not end there"
    # The margins are 12 mm (34 points) at each side.
    outside=$(words_outside "$name.pdf" "$page" 33 $((width - 33)))
    [ -z "$outside" ] || fail "$name page $page: cut at the edge: $outside"
  done
  pdftoppm -r 80 -png -f 1 -l 1 "$name.pdf" "$name-page"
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

echo "html report: $culverts culverts, $culverts pages on A4 and on letter; pictures in $work"
