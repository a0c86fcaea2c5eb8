#pragma once

#include "hds5/barrel_rating.h"

namespace culverts::hds5 {

// How a flow divides between the barrels and a road that overtops.
struct RoadOvertopping {
  double headwaterDepth = 0;  // ft above the inlet invert
  double roadFlow = 0;        // cfs over the road
};

// qb: the flow of one barrel whose controlling headwater stands `depth` ft above the inlet
// invert, for a depth the barrel reaches at a flow of at most `mostFlow` cfs; to 1e-12 of
// `totalFlow`, the culvert's whole flow.
double barrelFlowAt(const BarrelRating& rating, double depth, double mostFlow, double totalFlow);

// Cd Lr h^1.5: the flow over the road at a depth h ft above it.
double roadFlowAt(const BarrelCulvert& culvert, double depthAboveRoad);

// The headwater at which barrels x qb(HW) + Cd Lr (HW - road)^1.5 = Q, for a culvert with a road
// elevation and length whose barrels alone would carry Q at `barrelsAloneDepth` ft above the
// inlet invert, above the road. The headwater is found as its depth above the inlet invert, to
// 1e-12 of it.
RoadOvertopping overtopRoad(const BarrelRating& rating, double flow, double barrelsAloneDepth);

}  // namespace culverts::hds5
