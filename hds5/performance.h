#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hds5/barrel_culvert.h"
#include "hydraulics/control_flows.h"
#include "hydraulics/fault.h"

namespace culverts::hds5 {

// Where the inlet's headwater lies on its curve: below X = 3.5, above X = 4.0, or between, where
// the headwater is the straight line in X from the one to the other.
enum class InletBand { Unsubmerged, Transition, Submerged };

// "unsubmerged", "transition" or "submerged", as a row's note gives the band.
std::string_view bandName(InletBand band);

// What one total flow does in the culvert: the headwater it needs, which control sets it, and the
// depth and speed at which it leaves; with a road that overtops, how it divides between the
// barrels and the road.
struct PerformanceRow {
  double flow = 0;                           // Q, cfs, the total flow
  double barrelFlow = 0;                     // cfs, through all the barrels together
  double roadFlow = 0;                       // cfs, over the road; 0 without overtopping
  double inletHeadwater = 0;                 // ft, elevation, at the barrels' flow
  double outletHeadwater = 0;                // ft, elevation, at the barrels' flow
  FlowControl control = FlowControl::Inlet;  // the higher of the two; equal ones count as inlet
  double headwater = 0;                      // ft, elevation
  double hwOverD = 0;                        // (headwater - inv_in) / D
  double criticalDepth = 0;                  // dc, ft, in one barrel
  double outletDepth = 0;                    // ft
  double outletVelocity = 0;                 // ft/s
  std::optional<double> freeboard;           // ft, road - headwater; only with a road
  InletBand band = InletBand::Unsubmerged;
  bool outletApproximate = false;  // outlet control with HW - inv_in < 0.75 D
  bool overtops = false;           // the headwater stands above the road
};

// The notes of a row, joined with ";": the band, then "outlet-approximate" and "overtops" where
// they hold, such as "submerged;overtops".
std::string rowNotes(const PerformanceRow& row);

// The fault that ended a table, and the flow it came at.
struct PerformanceFault {
  ArithmeticFault fault;
  double flow = 0;
};

// A culvert's performance at each of its flows.
struct PerformanceTable {
  BarrelCulvert culvert;  // as rated, the defaults filled in
  BarrelSection section;
  std::vector<PerformanceRow> rows;       // one per flow, in the order given
  std::optional<PerformanceFault> fault;  // the rows before it are kept
  std::vector<std::string> warnings;      // as CulvertTables::warnings
};

// Works out the row of each flow (each above 0), in order. Pure. A value that is not finite
// (inputs too large for a double) ends the table with an ArithmeticFault that names it, and the
// rows before it stay. The culvert is one that an inventory accepts: its road, when it has one,
// stands above vanishingFlowHeadwater, and its slope is at most kMaxSlope.
PerformanceTable computePerformance(const BarrelCulvert& culvert, std::span<const double> flows);
// The same into `table`, whose rows' memory is kept for the next culvert.
void computePerformance(const BarrelCulvert& culvert, std::span<const double> flows,
                        PerformanceTable& table);

}  // namespace culverts::hds5
