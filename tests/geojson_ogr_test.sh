#!/usr/bin/env bash
# The maps read back by GDAL's ogrinfo, a real consumer of GeoJSON: every feature read, in one
# call each (the 10,000-culvert layer too), its point and its properties as written.
# Usage: geojson_ogr_test.sh <geojson_maps binary> <ogrinfo>
set -euo pipefail
maps=$1
ogrinfo=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$maps" write "$folder"
for map in sample layer; do
  if ! "$ogrinfo" -ro -al -q "$folder/$map.geojson" >"$folder/$map.txt" 2>"$folder/$map.err"; then
    echo "ogrinfo could not read $map.geojson:"
    cat "$folder/$map.err"
    exit 1
  fi
  if [ -s "$folder/$map.err" ]; then
    echo "ogrinfo complained of $map.geojson:"
    cat "$folder/$map.err"
    exit 1
  fi
  "$maps" check "$folder/$map.geojson" "$folder/$map.txt"
done
