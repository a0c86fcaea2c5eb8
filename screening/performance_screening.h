#pragma once

#include "hds5/performance.h"
#include "screening/screening_criteria.h"
#include "screening/screening_result.h"

namespace culverts {

// Screens a culvert rated by the published method: each row of its performance table (its flows
// are the design flows) against the criteria, its fault, the figures at the largest flow and the
// capacity (performanceCapacity), unless CapacityWork::Left leaves it out (none).
ScreeningResult screenPerformance(const hds5::PerformanceTable& table,
                                  const ScreeningCriteria& criteria,
                                  CapacityWork capacity = CapacityWork::Found);

}  // namespace culverts
