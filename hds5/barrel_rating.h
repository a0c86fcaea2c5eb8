#pragma once

#include "hds5/barrel_culvert.h"
#include "hds5/inlet_control.h"
#include "hds5/normal_depth.h"
#include "hds5/outlet_control.h"
#include "hds5/performance.h"

namespace culverts::hds5 {

// What one barrel does with a flow: both controls' headwaters, the one that sets the headwater,
// and the depth and speed at which the flow leaves.
struct BarrelState {
  double criticalDepth = 0;    // dc, ft
  double inletHeadwater = 0;   // ft, elevation
  double outletHeadwater = 0;  // ft, elevation
  InletBand band = InletBand::Unsubmerged;
  FlowControl control = FlowControl::Inlet;
  double headwater = 0;  // ft, the higher of the two; equal ones count as inlet control
  double outletDepth = 0;
  double outletVelocity = 0;
};

// One culvert's barrel rated at any flow, with what no flow changes worked out once.
class BarrelRating {
 public:
  BarrelRating(const BarrelCulvert& culvert, const BarrelSection& section);

  // The barrel carrying q cfs (q >= 0).
  BarrelState at(double q) const;
  // The controlling headwater at q cfs as a depth above the inlet invert, ft: the curve whose
  // inverse is the barrel's flow at a headwater. It rises with q.
  double controllingDepth(double q) const;
  // Its inverse: the flow (cfs) in one barrel whose controlling headwater stands `depth` ft above
  // the inlet invert, the lesser of the flows at which each control alone reaches it, found
  // without nesting one root in another; 0 below the headwater of a vanishing flow.
  double flowAtDepth(double depth) const;

  const BarrelCulvert& culvert() const { return culvert_; }
  const BarrelSection& section() const { return section_; }

 private:
  BarrelCulvert culvert_;
  BarrelSection section_;
  InletControl inlet_;
  OutletControl outlet_;
  NormalDepth normal_;
};

}  // namespace culverts::hds5
