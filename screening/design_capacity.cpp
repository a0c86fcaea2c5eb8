#include "screening/design_capacity.h"

#include <algorithm>

#include "hydraulics/control_flows.h"
#include "screening/capacity_level.h"

namespace culverts {

std::optional<double> designCapacity(const CulvertDesign& design,
                                     std::optional<double> maxHwOverD) {
  if (!design.section) {
    return std::nullopt;
  }
  const PipeSection& section = *design.section;
  const std::optional<double> level =
      capacityLevel(design.roadElev, design.input.invElevIn, section.diameterFt, maxHwOverD);
  if (!level) {
    return std::nullopt;
  }
  // Below the higher reference level the rating has no flow (it faults); at it, the controlling
  // flow is 0 already.
  const double vanishing =
      std::max(inletReferenceLevel(design.input, section.diameterFt).elevation,
               outletReferenceLevel(design.input, section.diameterFt).elevation);
  if (*level <= vanishing) {
    return 0.0;
  }
  try {
    return computeControlFlows(design.input, section, *level).flowrate;
  } catch (const ArithmeticFault&) {
    return std::nullopt;  // a level or a loss no flow can be worked out for
  }
}

}  // namespace culverts
