#pragma once

#include "hds5/barrel_culvert.h"
#include "hds5/performance.h"

namespace culverts::hds5 {

// The headwater one barrel's inlet needs, as a depth above the inlet invert, and its band.
struct InletHeadwater {
  double depth = 0;  // HWi, ft
  InletBand band = InletBand::Unsubmerged;
};

// The inlet-control curve of one barrel, with X = q / (A D^0.5): unsubmerged up to X = 3.5,
// submerged from X = 4.0, and between them the straight line in X from the unsubmerged headwater
// at X = 3.5 to the submerged one at 4.0. The line's ends are worked out once, for every flow.
class InletControl {
 public:
  InletControl(const InletType& inlet, const BarrelSection& section);

  // HWi at q cfs in one barrel, whose critical depth is `criticalDepth` (form 1 counts its
  // critical head).
  InletHeadwater at(double q, double criticalDepth) const;

  // X at q cfs.
  double flowFactor(double q) const { return q / flowScale_; }
  // Whether HWi at q counts the critical depth: only the unsubmerged curve of form 1 does.
  bool countsCriticalDepth(double q) const;
  // The inverse of `at`: the flow (cfs) in one barrel whose HWi is `depth` ft, 0 where depth is
  // at or below HWi at no flow. Closed forms in X, but for the unsubmerged curve of form 1: a
  // root in its critical depth, of which the headwater is explicit.
  double flowAtDepth(double depth) const;

 private:
  double unsubmerged(double x, double criticalDepth) const;
  double submerged(double x) const;
  double unsubmergedFlowAtDepth(double depth) const;

  const InletType* inlet_;
  BarrelSection section_;
  double flowScale_;               // A D^0.5: q = X A D^0.5
  double lineStartCriticalDepth_;  // dc at X = 3.5, ft (0 for form 2, which does not count it)
  double lineStart_;               // the unsubmerged headwater at X = 3.5, ft
  double lineEnd_;                 // the submerged headwater at X = 4.0, ft
};

}  // namespace culverts::hds5
