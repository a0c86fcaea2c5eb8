#pragma once

#include <optional>
#include <span>
#include <vector>

#include "hydraulics/culvert_input.h"
#include "hydraulics/design_row.h"
#include "hydraulics/fault.h"
#include "hydraulics/pipe_section.h"

namespace culverts {

// The fault that ended a design table, and the flow it came at.
struct DesignFault {
  ArithmeticFault fault;
  // The design flow being worked out, or none when the fault came from the pipe section.
  std::optional<double> flow;
};

// A culvert's design table: the headwater each design flow needs, against the road.
struct CulvertDesign {
  CulvertInput input;                  // as used: a step of 0 is taken as 1
  std::optional<PipeSection> section;  // none when the diameter gives no section
  std::optional<double> roadElev;      // ft, the road or allowable headwater, if given
  std::vector<DesignRow> rows;         // one per design flow, in the order given
  std::optional<DesignFault> fault;    // the rows before it are kept
};

// Works out the design row of each flow (each above 0), in order. Pure. An arithmetic fault does
// not throw: it ends the table, and the rows before it stay.
CulvertDesign computeDesign(const CulvertInput& input, std::span<const double> flows,
                            std::optional<double> roadElev);

}  // namespace culverts
