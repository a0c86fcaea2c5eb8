#pragma once

#include "hydraulics/culvert_input.h"

namespace culverts {

// The barrel flowing full.
struct PipeSection {
  double diameterFt = 0;       // ft
  double area = 0;             // ft^2
  double perimeter = 0;        // ft
  double hydraulicRadius = 0;  // ft, area / perimeter
};

// Derives the full-pipe section from the diameter in inches. Throws ArithmeticFault for a
// diameter of 0 (no section) or one too large to square.
PipeSection derivePipeSection(const CulvertInput& input);

}  // namespace culverts
