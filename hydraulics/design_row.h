#pragma once

#include <optional>

#include "hydraulics/control_flows.h"
#include "hydraulics/culvert_input.h"
#include "hydraulics/pipe_section.h"

namespace culverts {

// One line of the design table: what a design flow needs of the culvert, and how that sits with
// the road.
struct DesignRow {
  double flow = 0;  // cfs, the design flow
  ControlHeadwaters headwaters;
  double hwOverD = 0;               // headwater above the inlet invert, in diameters
  std::optional<double> freeboard;  // ft, road minus headwater; only with a road
  bool overtops = false;            // the headwater stands above the road
  bool inletUnsubmerged = false;    // see isInletUnsubmerged
};

// Whether the headwater (ft) lies less than 1.2 diameters above the inlet invert, where the
// orifice form of inlet control is rough: HW - INV ELEV IN < 1.2 x D, D in feet.
// Inline: a rating asks it of every row.
inline bool isInletUnsubmerged(const CulvertInput& input, const PipeSection& section,
                               double headwater) {
  const double limit = 1.2 * section.diameterFt;
  return headwater - input.invElevIn < limit;
}

// The depth of a headwater above the inlet invert, as its fault names it when it is too large for
// a double: both tables give the depth, and both fault on it in the same words.
inline constexpr const char* kDepthAboveInletInvert = "headwater above the inlet invert";

// The design row of one flow (cfs), against the road (or allowable headwater) elevation in ft when
// one is given. Pure. Throws as computeControlHeadwaters does, and ArithmeticFault when HW/D or
// the freeboard is too large for a double.
DesignRow deriveDesignRow(const CulvertInput& input, const PipeSection& section, double flow,
                          std::optional<double> roadElev);

}  // namespace culverts
