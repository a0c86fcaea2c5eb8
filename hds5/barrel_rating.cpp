#include "hds5/barrel_rating.h"

#include <algorithm>

#include "hds5/critical_depth.h"
#include "hds5/open_section.h"
#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

BarrelRating::BarrelRating(const BarrelCulvert& culvert, const BarrelSection& section)
    : culvert_(culvert),
      section_(section),
      inlet_(*culvert.inlet, section),
      outlet_(culvert, section),
      normal_(culvert, section) {}

BarrelState BarrelRating::at(double q) const {
  BarrelState state;
  state.criticalDepth = criticalDepth(section_, q);
  const InletHeadwater inlet = inlet_.at(q, state.criticalDepth);
  state.inletHeadwater = culvert_.invInFt + inlet.depth;
  checkFinite(state.inletHeadwater, "inlet-control headwater");
  state.band = inlet.band;
  state.outletHeadwater = outlet_.headwater(q, state.criticalDepth);
  const bool inletControls = state.inletHeadwater >= state.outletHeadwater;
  state.control = inletControls ? FlowControl::Inlet : FlowControl::Outlet;
  state.headwater = inletControls ? state.inletHeadwater : state.outletHeadwater;
  state.outletDepth =
      inletControls ? normal_.at(q, state.criticalDepth) : outlet_.outletDepth(state.criticalDepth);
  // No flow leaves at no speed, though its depth is 0.
  state.outletVelocity = q > 0 ? q / flowArea(section_, state.outletDepth) : 0.0;
  checkFinite(state.outletVelocity, "outlet velocity");
  return state;
}

double BarrelRating::controllingDepth(double q) const {
  // The overtopping road's balance asks for this curve at many flows, and a circle's critical
  // depth is a root of its own: it is not worked out where it cannot turn the higher headwater,
  // which is then the same to the bit. The outlet counts it only in ho, never above
  // max(tailwater, D), which is ho itself where the tailwater stands at the crown.
  if (!inlet_.countsCriticalDepth(q)) {
    const double inletDepth = inlet_.at(q, 0).depth;
    const double outletMost = outlet_.mostDepthAboveInlet(q);
    if (inletDepth >= outletMost || outlet_.tailwaterAtCrown()) {
      return std::max(inletDepth, outletMost);
    }
  }
  const double dc = criticalDepth(section_, q);
  return std::max(inlet_.at(q, dc).depth, outlet_.depthAboveInlet(q, dc));
}

double BarrelRating::flowAtDepth(double depth) const {
  const double inletFlow = inlet_.flowAtDepth(depth);
  // Where the outlet's highest headwater at the inlet's flow is not above the level, the outlet
  // alone passes at least as much: its own flow, a root, is not needed.
  if (outlet_.mostDepthAboveInlet(inletFlow) <= depth) {
    return inletFlow;
  }
  return std::min(inletFlow, outlet_.flowAtDepth(depth));
}

}  // namespace culverts::hds5
