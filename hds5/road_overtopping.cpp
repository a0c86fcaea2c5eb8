#include "hds5/road_overtopping.h"

#include <cmath>

#include "hds5/root_finding.h"
#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

namespace {

// qb at `depth` among flows known to bound it.
double barrelFlowBetween(const BarrelRating& rating, double depth, double least, double most,
                         double totalFlow) {
  const auto excess = [&rating, depth](double q) { return rating.controllingDepth(q) - depth; };
  const RootBracket bracket{least, most, excess(least), excess(most)};
  return findRisingRoot(excess, bracket, flowTolerance(totalFlow, rating.culvert().barrels),
                        "barrels' flow");
}

}  // namespace

double barrelFlowAt(const BarrelRating& rating, double depth, double mostFlow, double totalFlow) {
  return barrelFlowBetween(rating, depth, 0, mostFlow, totalFlow);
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
  // qb rises with the headwater, so the flows at the headwaters tried below and above the root
  // bound qb at every headwater tried between them: each search for qb starts from the narrower
  // interval the search for the headwater has left.
  double least = 0;
  double most = barrelFlow;
  const auto excess = [&](double depth) {
    const double q = barrelFlowBetween(rating, depth, least, most, flow);
    const double value = barrels * q + roadFlowAt(culvert, depth - roadDepth) - flow;
    (value < 0 ? least : most) = q;
    return value;
  };
  // At the road the barrels alone carry less than the flow; at the headwater of the barrels
  // alone they carry all of it, exactly, and the road adds its own.
  const RootBracket bracket{roadDepth, barrelsAloneDepth, excess(roadDepth),
                            roadFlowAt(culvert, barrelsAloneDepth - roadDepth)};
  const double depth = findRisingRoot(excess, bracket, kDepthTolerance, "overtopping headwater");
  return {depth, roadFlowAt(culvert, depth - roadDepth)};
}

}  // namespace culverts::hds5
