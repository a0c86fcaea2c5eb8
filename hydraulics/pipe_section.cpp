#include "hydraulics/pipe_section.h"

#include <cmath>

#include "hydraulics/checked_math.h"
#include "hydraulics/constants.h"

namespace culverts {

PipeSection derivePipeSection(const CulvertInput& input) {
  PipeSection section;
  section.diameterFt = input.diameter / 12.0;
  const double diameterFt = section.diameterFt;
  // The square is one product, then pi, then the quarter: this order fixes the last bit.
  double area = diameterFt * diameterFt;
  area = area * kPi;
  area = area * 0.25;
  section.area = area;
  section.perimeter = kPi * diameterFt;
  if (!std::isfinite(section.area) || !std::isfinite(section.perimeter)) [[unlikely]] {
    diameterFault(input.diameter, "is too large", kTooLarge);
  }
  // The radius comes from this division, not from diameterFt / 4, so the rounding of the area and
  // the perimeter carries into it.
  if (section.perimeter == 0) [[unlikely]] {
    diameterFault(input.diameter, "gives no pipe section", kDivisionByZero);
  }
  section.hydraulicRadius = section.area / section.perimeter;
  return section;
}

}  // namespace culverts
