#include "hds5/road_overtopping.h"

#include <cmath>

#include "hds5/root_finding.h"
#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

double barrelFlowAt(const BarrelRating& rating, double depth, double mostFlow, double totalFlow) {
  const auto excess = [&rating, depth](double q) { return rating.controllingDepth(q) - depth; };
  const RootBracket bracket{0, mostFlow, excess(0), excess(mostFlow)};
  const double barrels = static_cast<double>(rating.culvert().barrels);
  // The root is one barrel's flow; its tolerance is of the whole flow, shared by the barrels.
  const RootTolerance tolerance{0, kRootTolerance * totalFlow / barrels};
  return findRisingRoot(excess, bracket, tolerance, "barrels' flow");
}

double roadFlowAt(const BarrelCulvert& culvert, double depthAboveRoad) {
  const double flow = culvert.weirCoeff * *culvert.roadLengthFt * std::pow(depthAboveRoad, 1.5);
  checkFinite(flow, "road's flow");
  return flow;
}

RoadOvertopping overtopRoad(const BarrelRating& rating, double flow, double barrelsAloneDepth) {
  const BarrelCulvert& culvert = rating.culvert();
  const double barrels = static_cast<double>(culvert.barrels);
  const double barrelFlow = flow / barrels;
  const double roadDepth = *culvert.roadElevFt - culvert.invInFt;
  const auto excess = [&](double depth) {
    const double barrelsFlow = barrels * barrelFlowAt(rating, depth, barrelFlow, flow);
    return barrelsFlow + roadFlowAt(culvert, depth - roadDepth) - flow;
  };
  // At the road the barrels alone carry less than the flow; at the headwater of the barrels
  // alone they carry all of it, exactly, and the road adds its own.
  const RootBracket bracket{roadDepth, barrelsAloneDepth, excess(roadDepth),
                            roadFlowAt(culvert, barrelsAloneDepth - roadDepth)};
  const double depth = findRisingRoot(excess, bracket, kDepthTolerance, "overtopping headwater");
  return {depth, roadFlowAt(culvert, depth - roadDepth)};
}

}  // namespace culverts::hds5
