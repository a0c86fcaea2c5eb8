#!/usr/bin/env bash
# Runs every case of tests/corpus/cases.txt and compares its status, standard output (or -o file)
# and standard error with those kept in tests/corpus/expected.
#   corpus_test.sh PROGRAM CORPUS_DIR [--update]   --update writes the outputs as the new record
set -uo pipefail
program=$1
corpus=$2
update=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$corpus" || exit 2
mkdir -p expected
failures=0
cases=0
while IFS= read -r line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  name=${line%% *}
  rest=${line#* }
  stdin=/dev/null
  if [[ "$rest" == *" < "* ]]; then
    stdin=${rest##* < }
    rest=${rest% < *}
  fi
  read -r -a args <<<"$rest"
  out="$work/$name.out"
  to_file=""
  for i in "${!args[@]}"; do
    if [[ "${args[$i]}" == "@OUT" ]]; then
      to_file="$work/$name.file"
      args[$i]=$to_file
    fi
  done
  "$program" "${args[@]}" <"$stdin" >"$out" 2>"$work/$name.err"
  echo "$?" >"$work/$name.status"
  if [[ -n "$to_file" ]]; then
    mv "$to_file" "$out" 2>/dev/null || : >"$out"
  fi
  cases=$((cases + 1))
  for part in out err status; do
    if [[ "$update" == "--update" ]]; then
      cp "$work/$name.$part" "expected/$name.$part"
    elif ! cmp -s "$work/$name.$part" "expected/$name.$part"; then
      echo "corpus case $name: its $part differs from expected/$name.$part:" >&2
      diff "expected/$name.$part" "$work/$name.$part" | head -20 >&2
      failures=$((failures + 1))
    fi
  done
done <cases.txt
echo "$cases corpus cases, $failures differences"
[[ $failures -eq 0 ]]
