#!/usr/bin/env bash
# Fails if the compiled hydraulic core holds a fused multiply-add instruction. The rated flows are
# defined as one rounded operation per step; a fused a * b + c rounds once instead of twice and
# moves the last bits. The build forbids contraction (-ffp-contract=off), and this check catches a
# flag such as -march=native or -mfma that would bring fused instructions back in some other way.
#   usage: no_fma_check.sh OBJDUMP ARCHIVE [FUNCTION]
# FUNCTION (default computeControlFlows) must be in the listing, so that an empty or wrong archive
# does not pass.
set -euo pipefail
objdump=$1
archive=$2
expected=${3:-computeControlFlows}

# x86 FMA3/FMA4 (vfmadd231sd, vfnmsub132pd, vfmaddsubpd, vfmaddsd) and AArch64 (fmadd, fnmsub,
# fmla, fmls) mnemonics, and anything else with "fma" in its name.
fused='^(v?fn?m(add|sub)|fml[as]|.*fma)'

# The pattern must tell fused instructions from plain ones, or the check proves nothing.
for name in vfmadd231sd vfnmsub132pd vfmaddsubpd vfmaddsd vfmsub213ss fmadd fnmsub fmla; do
  if ! grep -Eq "$fused" <<<"$name"; then
    echo "no_fma_check: the pattern misses $name" >&2
    exit 2
  fi
done
for name in mulsd vmulsd addsd vaddsd sqrtsd fmul fadd fsub faddp fsqrt fmov call; do
  if grep -Eq "$fused" <<<"$name"; then
    echo "no_fma_check: the pattern takes $name for a fused instruction" >&2
    exit 2
  fi
done

listing=$("$objdump" -d -C --no-show-raw-insn "$archive")
if ! grep -q "$expected" <<<"$listing"; then
  echo "no_fma_check: $expected is not in $archive" >&2
  exit 2
fi

# Instruction lines are "  address:<tab>mnemonic operands".
found=$(awk -F'\t' 'NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ { split($2, word, " "); print word[1] }' \
  <<<"$listing" | grep -E "$fused" | sort | uniq -c || true)
if [[ -n $found ]]; then
  echo "no_fma_check: fused multiply-add instructions in $archive:" >&2
  echo "$found" >&2
  exit 1
fi
count=$(awk -F'\t' 'NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/' <<<"$listing" | wc -l)
echo "no_fma_check: $count instructions in $(basename "$archive"), none fused"
