#pragma once

#include "hydraulics/culvert_tables.h"
#include "screening/screening_criteria.h"
#include "screening/screening_result.h"

namespace culverts {

// Screens a culvert rated by the orifice method: each row of its design table against the
// criteria, the fault that counts (countedFault: a fault of the rating alone, beyond the design
// flows, does not), the figures at the largest design flow and the capacity (designCapacity).
// The orifice method gives no outlet velocity: a criterion on it is UNKNOWN, though a command
// line refuses it before. Without a design table every criterion is UNKNOWN (no design flow).
// CapacityWork::Left leaves the capacity out (none), the rest the same.
ScreeningResult screenDesign(const CulvertTables& tables, const ScreeningCriteria& criteria,
                             CapacityWork capacity = CapacityWork::Found);

}  // namespace culverts
