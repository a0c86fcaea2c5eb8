#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it with dpkg-deb: its name, its files, its
# fields, a dependency on the package of every shared library the program links, and that the
# packaged program runs.
# Usage: package_test.sh <build folder> <version>
set -euo pipefail
build=$1
version=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/culverts-package-XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() {
  echo "$*"
  exit 1
}
(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1) || fail "cpack failed: $(cat "$out/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$out/culverts_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$out")"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/culverts ./usr/share/man/man1/culverts.1.gz \
  ./usr/share/doc/culverts/examples/level-culvert.txt; do
  grep -qx -- "$file" <<<"$files" || fail "the package lacks $file"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = culverts ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
description=$(field Description)
[ -n "$(head -n 1 <<<"$description")" ] || fail "no short description"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"

# Each library the program links belongs to a package that Depends names.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for library in $(ldd "$build/culverts" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }'); do
  owner=$(dpkg -S "$library" 2>/dev/null || dpkg -S "$(realpath "$library")")
  package=${owner%%:*}
  grep -qxF -- "$package" <<<"$names" ||
    fail "Depends ($depends) does not name $package, which holds $library"
done
grep -qx 'libncursesw[0-9]*' <<<"$names" || fail "Depends ($depends) does not name ncurses"

dpkg-deb -x "$deb" "$out/root"
[ "$("$out/root/usr/bin/culverts" --version)" = "culverts $version" ] ||
  fail "the packaged program does not run"
echo "$(basename "$deb"): Depends: $depends"
