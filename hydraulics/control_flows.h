#pragma once

#include "hydraulics/culvert_input.h"
#include "hydraulics/pipe_section.h"

namespace culverts {

enum class FlowControl { Inlet, Outlet };

// The two flows the barrel can pass at one headwater, and the one that controls.
struct ControlFlows {
  double inletFlow = 0;   // cfs, the submerged-orifice flow
  double outletFlow = 0;  // cfs, the full-barrel flow through the equivalent pipe
  FlowControl control = FlowControl::Inlet;
  double flowrate = 0;  // cfs, the smaller flow; equal flows count as inlet control
};

// Rates the culvert at one headwater elevation (ft). Pure: no state, no I/O. Throws
// ArithmeticFault when the headwater lies below the inlet or outlet reference level, the section
// is degenerate, the loss coefficient is zero or negative, or a result is too large for a double.
ControlFlows computeControlFlows(const CulvertInput& input, const PipeSection& section,
                                 double headwater);

}  // namespace culverts
