#pragma once

#include "hds5/barrel_rating.h"
#include "hds5/performance.h"

namespace culverts::hds5 {

// The row of one total flow (cfs, above 0) through the culvert's barrels, and over its road where
// the barrels alone would put the headwater above it. Throws ArithmeticFault for a value that is
// not finite.
PerformanceRow performanceRow(const BarrelRating& rating, double flow);

// Throws ArithmeticFault when the section holds a value that is not finite (sizes or inverts too
// large for a double).
void checkSection(const BarrelSection& section);

}  // namespace culverts::hds5
