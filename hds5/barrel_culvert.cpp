/*
 * Turns a culvert's dimensions into one barrel's full-section geometry and slope, from which the
 * headwater at vanishing flow is then worked out.
 */
#include "hds5/barrel_culvert.h"

#include <algorithm>
#include <numbers>

namespace culverts::hds5 {

BarrelSection deriveBarrelSection(const BarrelCulvert& culvert) {
  BarrelSection section;
  section.shape = culvert.inlet->shape;
  if (section.shape == BarrelShape::Circle) {
    const double d = culvert.diameterIn / 12;
    section.rise = d;
    section.span = d;
    section.area = std::numbers::pi * d * d / 4;
    section.perimeter = std::numbers::pi * d;
  } else {
    section.rise = culvert.riseFt;
    section.span = culvert.spanFt;
    section.area = culvert.spanFt * culvert.riseFt;
    section.perimeter = 2 * (culvert.spanFt + culvert.riseFt);
  }
  // For a circle this comes to D / 4: a 48 in pipe has D = 4 ft and so R = 1 ft.
  section.hydraulicRadius = section.area / section.perimeter;
  section.slope = (culvert.invInFt - culvert.invOutFt) / culvert.lengthFt;
  return section;
}

double vanishingFlowHeadwater(const BarrelCulvert& culvert, const BarrelSection& section) {
  const InletType& inlet = *culvert.inlet;
  const double inletHeadwater =
      inlet.form == 1 ? culvert.invInFt + inlet.Ks * section.slope * section.rise : culvert.invInFt;
  // With tailwater 101, outlet invert 100, rise 4 and inlet headwater 101.5, the outlet's 100 + 2
  // = 102 is the highest.
  return std::max({culvert.tailwaterFt, culvert.invOutFt + section.rise / 2, inletHeadwater});
}

}  // namespace culverts::hds5
