#!/usr/bin/env bash
# Checks that every output the README shows is what the program prints. An output in the README
# follows a marker line and is the fenced block right after it: the first lines the program
# writes, as many as the block holds.
#   <!-- output of: examples/NAME.txt -->   the program with that file on standard input
#   <!-- output of: culverts ARGS... -->     the program with those arguments, in the source folder
#   <!-- output of: culverts ARGS... | grep TEXT -->   only its lines that hold TEXT
# Usage: readme_examples_test.sh <culverts binary> <source folder>
set -euo pipefail
program=$1
source_dir=$2
readme="$source_dir/README.md"
checked=0
while IFS= read -r marker; do
  expected=$(awk -v marker="<!-- output of: $marker -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }
  ' "$readme")
  lines=$(printf '%s\n' "$expected" | wc -l)
  if [[ $marker == culverts\ * ]]; then
    command=${marker%% | grep *}
    held=""
    if [[ $command != "$marker" ]]; then
      held=${marker#* | grep }
    fi
    read -ra arguments <<< "${command#culverts }"
    actual=$(cd "$source_dir" && "$program" "${arguments[@]}" 2>/dev/null |
      grep -F -- "$held" | head -n "$lines" || true)
  else
    actual=$("$program" < "$source_dir/$marker" | head -n "$lines")
  fi
  if [ "$expected" != "$actual" ]; then
    echo "README output of '$marker' differs from the program's output:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    exit 1
  fi
  checked=$((checked + 1))
done < <(sed -n 's/^<!-- output of: \(.*\) -->$/\1/p' "$readme")
if [ "$checked" -eq 0 ]; then
  echo "no README output found"
  exit 1
fi
echo "$checked README output(s) match the program"
