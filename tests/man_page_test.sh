#!/usr/bin/env bash
# Checks the manual page: groff renders it without a single warning, and it names every long
# option that --help shows.
# Usage: man_page_test.sh <groff> <culverts.1> <culverts binary>
set -euo pipefail
groff=$1
page=$2
program=$3
warnings=$("$groff" -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warns about $page:"
  echo "$warnings"
  exit 1
fi
missing=0
for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  if ! grep -q -F -- "${option//-/\\-}" "$page"; then
    echo "the manual page does not describe $option"
    missing=1
  fi
done
exit "$missing"
