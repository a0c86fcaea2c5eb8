#!/usr/bin/env bash
# Checks that every screen the README shows is what the program prints for its example input.
# A screen in the README follows a line "<!-- output of: examples/NAME.txt -->" and is the
# fenced block right after it: the first 25 lines the program writes for that input.
# Usage: readme_examples_test.sh <culverts binary> <source folder>
set -euo pipefail
program=$1
source_dir=$2
readme="$source_dir/README.md"
checked=0
while IFS= read -r input; do
  expected=$(awk -v marker="<!-- output of: $input -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }
  ' "$readme")
  actual=$("$program" < "$source_dir/$input" | head -n 25)
  if [ "$expected" != "$actual" ]; then
    echo "README screen for $input differs from the program's output:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    exit 1
  fi
  checked=$((checked + 1))
done < <(sed -n 's/^<!-- output of: \(.*\) -->$/\1/p' "$readme")
if [ "$checked" -eq 0 ]; then
  echo "no README screen found"
  exit 1
fi
echo "$checked README screen(s) match the program"
