#include "hds5/performance_row.h"

#include <algorithm>

#include "hds5/road_overtopping.h"
#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

namespace {

// Below this headwater, over D, the method's outlet head ho = max(tailwater, (dc + D) / 2) is
// not to be used.
constexpr double kOutletApproximateBelow = 0.75;

// Whether the barrels alone would put the headwater above a road that can carry water.
bool overtopsRoad(const BarrelCulvert& culvert, double headwater) {
  return culvert.roadElevFt && culvert.roadLengthFt && headwater > *culvert.roadElevFt;
}

void fillBarrel(PerformanceRow& row, const BarrelState& state) {
  row.inletHeadwater = state.inletHeadwater;
  row.outletHeadwater = state.outletHeadwater;
  row.control = state.control;
  row.criticalDepth = state.criticalDepth;
  row.outletDepth = state.outletDepth;
  row.outletVelocity = state.outletVelocity;
  row.band = state.band;
}

// The headwater's depth above the inlet invert, and what it means against the rise and the road.
void fillHeadwater(PerformanceRow& row, const BarrelCulvert& culvert, const BarrelSection& section,
                   double depth) {
  row.hwOverD = depth / section.rise;
  checkFinite(row.hwOverD, "headwater over the rise");
  row.outletApproximate =
      row.control == FlowControl::Outlet && depth < kOutletApproximateBelow * section.rise;
  if (culvert.roadElevFt) {
    row.freeboard = *culvert.roadElevFt - row.headwater;
    checkFinite(*row.freeboard, "freeboard to the road");
    row.overtops = row.headwater > *culvert.roadElevFt;
  }
}

}  // namespace

void checkSection(const BarrelSection& section) {
  checkFinite(section.area, "barrel's flow area");
  checkFinite(section.hydraulicRadius, "barrel's hydraulic radius");
  checkFinite(section.slope, "barrel's slope");
}

PerformanceRow performanceRow(const BarrelRating& rating, double flow) {
  const BarrelCulvert& culvert = rating.culvert();
  const double barrels = static_cast<double>(culvert.barrels);
  PerformanceRow row;
  row.flow = flow;
  row.barrelFlow = flow;
  BarrelState state = rating.at(flow / barrels);
  row.headwater = state.headwater;
  double depth = state.headwater - culvert.invInFt;
  if (overtopsRoad(culvert, state.headwater)) {
    const RoadOvertopping road = overtopRoad(rating, flow, depth);
    row.roadFlow = road.roadFlow;
    // The barrels carry what the road does not; rounding never leaves them less than none.
    row.barrelFlow = std::max(0.0, flow - road.roadFlow);
    state = rating.at(row.barrelFlow / barrels);
    depth = road.headwaterDepth;
    row.headwater = culvert.invInFt + depth;
  }
  fillBarrel(row, state);
  fillHeadwater(row, culvert, rating.section(), depth);
  return row;
}

}  // namespace culverts::hds5
