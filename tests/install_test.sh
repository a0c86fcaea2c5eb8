#!/usr/bin/env bash
# Installs the build into a temporary prefix and rates an installed example with the installed
# program: the same screen as the built program gives for the example in the source folder.
# Usage: install_test.sh <build folder> <source folder>
set -euo pipefail
build=$1
source_dir=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/culverts-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > "$prefix/install.log"
for file in bin/culverts share/man/man1/culverts.1.gz share/doc/culverts/README.md \
  share/doc/culverts/examples/level-culvert.txt; do
  if [ ! -f "$prefix/$file" ]; then
    echo "not installed: $file"
    cat "$prefix/install.log"
    exit 1
  fi
done
installed=$("$prefix/bin/culverts" "$prefix/share/doc/culverts/examples/level-culvert.txt")
built=$("$build/culverts" "$source_dir/examples/level-culvert.txt")
if [ "$installed" != "$built" ]; then
  echo "the installed program rates the installed example differently:"
  diff <(printf '%s\n' "$built") <(printf '%s\n' "$installed") || true
  exit 1
fi
echo "installed into $prefix and rated an example"
