/*
 * Turns one design flow into a table row: computeControlHeadwaters gives the headwater, and the
 * figures after it are measured from that level.
 */
#include "hydraulics/design_row.h"

#include "hydraulics/checked_math.h"

namespace culverts {

namespace {

double depthAboveInletInvert(const CulvertInput& input, double headwater) {
  const double depth = headwater - input.invElevIn;
  // Checked before the caller divides by the diameter, so that an overflow is reported as the
  // depth, not as the ratio.
  checkFinite(depth, kDepthAboveInletInvert, "HW above the inlet invert");
  return depth;
}

}  // namespace

DesignRow deriveDesignRow(const CulvertInput& input, const PipeSection& section, double flow,
                          std::optional<double> roadElev) {
  DesignRow row;
  row.flow = flow;
  row.headwaters = computeControlHeadwaters(input, section, flow);
  const double headwater = row.headwaters.headwater;
  row.hwOverD = depthAboveInletInvert(input, headwater) / section.diameterFt;
  checkFinite(row.hwOverD, "headwater over the diameter");
  row.inletUnsubmerged = isInletUnsubmerged(input, section, headwater);
  if (roadElev) {
    row.freeboard = *roadElev - headwater;
    checkFinite(*row.freeboard, "freeboard to the road");
    // Strict: a headwater level with the road has freeboard 0 and does not overtop.
    row.overtops = headwater > *roadElev;
  }
  return row;
}

}  // namespace culverts
