/*
 * Rates one culvert over a list of flows and words the notes of a row. The section is checked and
 * one BarrelRating built before the loop, and performanceRow then turns each flow into a row. An
 * ArithmeticFault from these steps is stored in the table, not passed on.
 */
#include "hds5/performance.h"

#include "hds5/barrel_rating.h"
#include "hds5/performance_row.h"

namespace culverts::hds5 {

std::string_view bandName(InletBand band) {
  switch (band) {
    case InletBand::Unsubmerged:
      return "unsubmerged";
    case InletBand::Transition:
      return "transition";
    case InletBand::Submerged:
      return "submerged";
  }
  return "";
}

std::string rowNotes(const PerformanceRow& row) {
  std::string notes(bandName(row.band));
  if (row.outletApproximate) {
    notes += ";outlet-approximate";
  }
  if (row.overtops) {
    notes += ";overtops";
  }
  return notes;
}

void computePerformance(const BarrelCulvert& culvert, std::span<const double> flows,
                        PerformanceTable& table) {
  table.culvert = culvert;
  table.section = deriveBarrelSection(culvert);
  table.rows.clear();
  table.fault.reset();
  table.warnings.clear();
  // No flows give an empty table without a fault, as the section is not checked then.
  if (flows.empty()) {
    return;
  }
  // What no flow changes faults, if it does, at the first flow.
  double flow = flows.front();
  try {
    checkSection(table.section);
    const BarrelRating rating(culvert, table.section);
    table.rows.reserve(flows.size());
    for (const double each : flows) {
      // Set before the row is worked out, so the handler has the failing flow: of 10, 20 and 30
      // failing at 20, one row stays and the fault carries 20.
      flow = each;
      table.rows.push_back(performanceRow(rating, flow));
    }
  } catch (const ArithmeticFault& fault) {
    table.fault = PerformanceFault{fault, flow};
  }
}

PerformanceTable computePerformance(const BarrelCulvert& culvert, std::span<const double> flows) {
  PerformanceTable table;
  computePerformance(culvert, flows, table);
  return table;
}

}  // namespace culverts::hds5
