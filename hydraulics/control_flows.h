#pragma once

#include <optional>
#include <variant>

#include "hydraulics/culvert_input.h"
#include "hydraulics/fault.h"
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

// The headwaters at which each control passes one flow, and the one the flow needs.
struct ControlHeadwaters {
  double inletHeadwater = 0;   // ft, where the submerged orifice passes the flow
  double outletHeadwater = 0;  // ft, where the full barrel's equivalent pipe passes it
  FlowControl control = FlowControl::Inlet;
  double headwater = 0;  // ft, the higher headwater; equal headwaters count as inlet control
};

// A reference level for the head on the culvert, and what it is in the user's words ("tailwater",
// "outlet crown"), for a fault report.
struct ReferenceLevel {
  double elevation = 0;  // ft
  const char* name = "";
};

// Xi: the highest of the tailwater and the centres of the two pipe ends.
ReferenceLevel inletReferenceLevel(const CulvertInput& input, double diameterFt);
// Xo: the higher of the tailwater and the outlet crown.
ReferenceLevel outletReferenceLevel(const CulvertInput& input, double diameterFt);
// K: the full barrel loses K x Q^2 ft of head at Q cfs (Manning friction plus entrance and exit).
double lossCoefficient(const CulvertInput& input, const PipeSection& section);
// Y: the diameter (ft) of the pipe of roughness 0.01 and length 1000 ft with the loss K.
double equivalentDiameter(double lossCoeff);

// Rates the culvert at one headwater elevation (ft). Pure: no state, no I/O. Throws
// ArithmeticFault when the headwater lies below the inlet or outlet reference level, the section
// is degenerate, the loss coefficient is zero or negative, or a result is too large for a double.
ControlFlows computeControlFlows(const CulvertInput& input, const PipeSection& section,
                                 double headwater);

// A culvert rated at one headwater after another, as its table is: the flows and the faults of
// computeControlFlows to the bit, with what no headwater changes (the reference levels, the loss
// coefficient and the equivalent pipe) worked out once, not at every headwater.
class ControlFlowRater {
 public:
  ControlFlowRater(const CulvertInput& input, const PipeSection& section);

  // computeControlFlows(input, section, headwater), except that a headwater below a reference
  // level gives its fault rather than throwing it: a table that steps downward ends on one. The
  // other faults are thrown.
  std::variant<ControlFlows, ArithmeticFault> rate(double headwater) const;

 private:
  CulvertInput input_;
  PipeSection section_;
  ReferenceLevel inletLevel_;
  ReferenceLevel outletLevel_;
  std::optional<double> sectionFactor_;  // none when it faults: then at every headwater
};

// The inverse of the rating: the headwater elevation (ft) a flow of `flow` cfs needs, with the
// same method and constants. Pure. Throws std::invalid_argument for a flow that is not above 0,
// and ArithmeticFault when the inlet passes no flow (an inlet coefficient of 0 or less), the
// section is degenerate, the loss coefficient is zero or negative, or a headwater is too large
// for a double.
ControlHeadwaters computeControlHeadwaters(const CulvertInput& input, const PipeSection& section,
                                           double flow);

}  // namespace culverts
