#pragma once

#include <optional>
#include <vector>

#include "hydraulics/control_flows.h"
#include "hydraulics/culvert_input.h"
#include "hydraulics/fault.h"
#include "hydraulics/pipe_section.h"
#include "hydraulics/rating_range.h"

namespace culverts {

// One rated headwater of a culvert's table.
struct RatedHeadwater {
  double headwater = 0;        // ft
  double depthAboveInlet = 0;  // ft, headwater - invElevIn
  double inletFlow = 0;        // cfs, the submerged-orifice flow
  double outletFlow = 0;       // cfs, the full-barrel flow
  FlowControl control = FlowControl::Inlet;
  double flowrate = 0;  // cfs, the flow of the control
  // depthAboveInlet < 1.2 x diameter: the inlet may not be submerged, and the orifice form of
  // inlet control is rough there.
  bool inletUnsubmerged = false;
};

// The fault that ended a rating, and where it came.
struct RatingFault {
  ArithmeticFault fault;
  // The headwater being rated, or none when the fault came before the first row (from the pipe
  // section or the rating range).
  std::optional<double> headwater;
};

// A culvert's table: everything a writer draws, and nothing it has to work out.
struct CulvertRating {
  CulvertInput input;                  // as used: a step of 0 is taken as 1
  std::optional<PipeSection> section;  // none when the diameter gives no section
  std::optional<RatingRange> range;    // none when the section or the range faulted
  // In the order rated, at most kMaxRatingRows. Each lies on its own place of the table
  // (ratingPlace): the rating ends at a headwater that has none, as the results panel does.
  std::vector<RatedHeadwater> rows;
  std::optional<RatingFault> fault;  // the rows before it are kept
};

// The input as the rating uses it: a step of exactly 0 (or -0) is taken as 1.
CulvertInput inputAsUsed(const CulvertInput& input);

// Rates the culvert at each headwater of its range. Pure: no state, no I/O. An arithmetic fault
// does not throw: it ends the table, and the rows rated before it stay.
CulvertRating computeRating(const CulvertInput& input);
// The same rating, into `rating`: whatever it held goes, and the memory of its rows is kept for
// the next culvert of a run that rates many.
void computeRating(const CulvertInput& input, CulvertRating& rating);

}  // namespace culverts
