#!/usr/bin/env bash
# Checks that every test name is short enough for the lines ctest prints to fit 80 columns:
# "298/298 Test #298: " (19), the name and at least four dots (the name column is as wide as the
# longest name), and "***Failed    0.01 sec" (21) leave 36 characters for the name.
# Usage: test_names_test.sh <ctest> <build folder>
set -euo pipefail
ctest=$1
build=$2
longest=36
long=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' |
  awk -v max="$longest" 'length($0) > max { print length($0) ": " $0 }')
if [ -n "$long" ]; then
  echo "test names longer than $longest characters (ctest lines would pass 80 columns):"
  echo "$long"
  exit 1
fi
