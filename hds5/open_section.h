#pragma once

#include "hds5/barrel_culvert.h"

namespace culverts::hds5 {

// The water's section in one barrel that runs part full, at a depth y in [0, D], ft.
struct OpenSection {
  double area = 0;             // ft^2
  double hydraulicRadius = 0;  // ft: the area over the wetted perimeter, the free surface not
                               // counted; 0 at y = 0
};

OpenSection openSection(const BarrelSection& section, double depth);

// The area of the flow at a depth y, ft^2: the whole barrel's at y >= D.
double flowArea(const BarrelSection& section, double depth);

}  // namespace culverts::hds5
