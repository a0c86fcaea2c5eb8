/*
 * Words a culvert's barrels and section, choosing pipe or box by the inlet's shape.
 */
#include "output/barrel_text.h"

#include "text/number_text.h"

namespace culverts {

// `culvert.inlet` must be set, whatever the shape.
std::string barrelsText(const hds5::BarrelCulvert& culvert) {
  std::string text = culvert.barrels == 1 ? "" : integerText(culvert.barrels) + " barrels, ";
  if (culvert.inlet->shape == hds5::BarrelShape::Circle) {
    return text + numberText(culvert.diameterIn) + " in pipe";
  }
  return text + numberText(culvert.spanFt) + " x " + numberText(culvert.riseFt) + " ft box";
}

}  // namespace culverts
