#pragma once

#include <optional>

#include "hds5/performance.h"

namespace culverts {

// The total flow (cfs) at which the published method's headwater reaches capacityLevel of the
// culvert's road and the allowable HW/D: the root of the barrels' controlling headwater against
// their flow, the curve a performance row's headwater follows below the road, found by TOMS 748
// to a few units in the last place of the flow (well inside 1e-12 of it). 0 when the level is at
// or below vanishingFlowHeadwater: the barrels pass nothing before the water stands there. None
// when neither a road nor an HW/D is given, or when a value on the way is not finite. The
// table's rows, when it has any, narrow the search: a design flow below the level and one above.
std::optional<double> performanceCapacity(const hds5::PerformanceTable& table,
                                          std::optional<double> maxHwOverD);

}  // namespace culverts
