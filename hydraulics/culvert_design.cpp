/*
 * Works out a design table flow by flow, stopping at the first arithmetic fault and returning it
 * with the rows already done.
 */
#include "hydraulics/culvert_design.h"

#include "hydraulics/culvert_rating.h"

namespace culverts {

CulvertDesign computeDesign(const CulvertInput& input, std::span<const double> flows,
                            std::optional<double> roadElev) {
  CulvertDesign design;
  design.input = inputAsUsed(input);
  design.roadElev = roadElev;
  try {
    design.section = derivePipeSection(design.input);
  } catch (const ArithmeticFault& fault) {
    design.fault = DesignFault{fault, std::nullopt};
    return design;
  }
  design.rows.reserve(flows.size());
  for (const double flow : flows) {
    try {
      design.rows.push_back(deriveDesignRow(design.input, *design.section, flow, roadElev));
    } catch (const ArithmeticFault& fault) {
      // With flows 10, 20 and 30 and a fault at 20, the row for 10 stays and 30 is not tried.
      design.fault = DesignFault{fault, flow};
      return design;
    }
  }
  return design;
}

}  // namespace culverts
