#!/usr/bin/env bash
# Checks the layout the README draws: every product source is built into the library of its own
# folder only (the program's main into the program), a folder includes only the folders it may
# use, and no product source reaches into a library's internals or into the tests.
# Usage: layout_test.sh <source folder> <compile_commands.json>
set -euo pipefail
source_dir=$1
commands=$2
cd "$source_dir"

# What each folder may use, as the README's layout section draws it.
declare -A uses=(
  [text]=""
  [hydraulics]="text"
  [hds5]="hydraulics text"
  [screening]="hds5 hydraulics text"
  [io]=""
  [inventory]="hds5 hydraulics text"
  [screen]="hydraulics text"
  [session]="screen hydraulics io text"
  [terminal]="screen io text"
  [output]="session screen inventory screening hds5 hydraulics io text"
  [cli]="output session terminal inventory screening hds5 hydraulics io text"
)
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# The object of each compiled file, from its -o.
declare -A objects=()
while IFS=$'\t' read -r file object; do
  objects[$file]+="$object "
done < <(sed -n 's/^ *"command": ".* -o \([^ ]*\) .*/\1/p; s/^ *"file": "\(.*\)"/\1/p' "$commands" |
  paste - - | awk -F'\t' -v root="$PWD/" '{ sub(root, "", $2); print $2 "\t" $1 }')

for folder in "${!uses[@]}"; do
  for file in $(git ls-files "$folder/*.cpp"); do
    built=${objects[$file]:-}
    target=$folder
    [[ "$file" == cli/main.cpp || "$file" == cli/sanitizer_options.cpp ]] && target=culverts
    if [[ "$file" == cli/sanitizer_options.cpp && -z "$built" ]]; then
      continue  # built only with the sanitizers
    fi
    if [[ "$built" != "CMakeFiles/$target.dir/"*" " || $(wc -w <<<"$built") -ne 1 ]]; then
      fail "$file is built as '${built% }', not once into $target"
    fi
  done
  for file in $(git ls-files "$folder/*.cpp" "$folder/*.h"); do
    for used in $(sed -n 's/^#include "\([a-z_]*\)\/.*/\1/p' "$file" | sort -u); do
      if [[ "$used" != "$folder" && " ${uses[$folder]} " != *" $used "* ]]; then
        fail "$file includes from $used/, which $folder/ may not use"
      fi
    done
    if grep -n 'detail::\|#include "tests/' "$file"; then
      fail "$file uses an internal namespace or a test's code"
    fi
  done
done
if [ "$failures" -ne 0 ]; then
  echo "$failures layout problems"
  exit 1
fi
echo "every product source in its own folder's target, each folder within its uses"
