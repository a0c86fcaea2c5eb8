#pragma once

#include <optional>

#include "hydraulics/culvert_design.h"

namespace culverts {

// The flow (cfs) at which the orifice method's headwater reaches capacityLevel of the design's
// road and the allowable HW/D: the controlling flow its rating gives at that headwater, the
// inverse of how its design table finds a flow's headwater. 0 when the level is at or below the
// headwater of a vanishing flow (the higher of the inlet and outlet reference levels): the
// culvert passes nothing before the water stands there. None when neither a road nor an HW/D is
// given, or when the design has no section or the rating faults at the level.
std::optional<double> designCapacity(const CulvertDesign& design, std::optional<double> maxHwOverD);

}  // namespace culverts
