#!/usr/bin/env bash
# Configures the project in a scratch folder with every outside checker missing (each given as a
# path that does not exist, the storm-water engine as a folder that does not exist): the configure
# step passes and each test that needs one reports itself skipped with what to install; required,
# as .ci/run requires them, a missing checker stops the configure step.
# Usage: checkers_test.sh <source folder> <cmake> <ctest> <c++ compiler>
set -euo pipefail
source_dir=$1
cmake=$2
ctest=$3
compiler=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

missing=(-DCULVERTS_SWMM_ENGINE_DIR=/nonexistent/swmm-engine)
for variable in OBJDUMP TMUX GROFF DPKG_SHLIBDEPS XMLLINT RSVG_CONVERT CHROMIUM PDFINFO PDFTOTEXT \
  PDFTOPPM TIDY OGRINFO; do
  missing+=("-DCULVERTS_$variable=/nonexistent/$variable")
done
configure() {
  "$cmake" -S "$source_dir" -B "$scratch/$1" -DCMAKE_CXX_COMPILER="$compiler" -DCULVERTS_TESTS=ON \
    "${missing[@]}" "${@:2}"
}

if ! configure plain >"$scratch/plain.log" 2>&1; then
  echo "the configure step failed with the checkers missing:"
  cat "$scratch/plain.log"
  exit 1
fi
skipped='^(core_has_no_fma|e2e|swmm|man_page|deb_package|svg_renders|html_report|geojson_ogr)$'
"$ctest" --test-dir "$scratch/plain" -R "$skipped" -V >"$scratch/ctest.log" 2>&1 || true
failures=0
for name in core_has_no_fma e2e swmm man_page deb_package svg_renders html_report geojson_ogr; do
  if ! grep -q "^[0-9/ ]*Test *#[0-9]*: $name .*Skipped" "$scratch/ctest.log"; then
    echo "$name is not reported skipped"
    failures=$((failures + 1))
  fi
done
for reason in "tmux was not found: install the Debian package tmux" \
  "chromium was not found: install the Debian package chromium" \
  "ogrinfo was not found: install the Debian package gdal-bin" \
  "the storm-water model engine was not found"; do
  if ! grep -q "skipped: $reason" "$scratch/ctest.log"; then
    echo "no test says: skipped: $reason"
    failures=$((failures + 1))
  fi
done
if configure required -DCULVERTS_REQUIRE_CHECKERS=ON >"$scratch/required.log" 2>&1; then
  echo "the configure step passed with the checkers required and missing"
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
  cat "$scratch/ctest.log"
  exit 1
fi
echo "each test of a missing checker skipped by name with what to install; required, refused"
