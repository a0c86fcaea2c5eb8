#pragma once

#include "hds5/barrel_culvert.h"

namespace culverts::hds5 {

// dc, ft: the depth at which one barrel carries q cfs at its least specific energy. A circle's is
// the root in (0, D) of q^2 / g = a^3 / t; a box's is (q^2 / (g B^2))^(1/3), never above D.
double criticalDepth(const BarrelSection& section, double q);

// Hc, ft: the specific energy at the critical depth dc: dc + a / (2 t) in a circle, 1.5 dc in a
// box.
double criticalHead(const BarrelSection& section, double criticalDepth);

}  // namespace culverts::hds5
