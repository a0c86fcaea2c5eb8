#pragma once

#include "hds5/barrel_culvert.h"

namespace culverts::hds5 {

// The depth at which one barrel carries a flow uniformly, by Manning's equation
// q = 1.486 / n a r^(2/3) S^0.5 on its open section.
class NormalDepth {
 public:
  NormalDepth(const BarrelCulvert& culvert, const BarrelSection& section);

  // The smallest depth that carries q cfs, ft; D at or above the barrel's full-flow capacity,
  // and `criticalDepth` where the slope is 0 or adverse (no uniform flow exists there).
  double at(double q, double criticalDepth) const;

  // The barrel's full-flow capacity, cfs; 0 where the slope is not above 0.
  double fullFlowCapacity() const { return fullFlow_; }

 private:
  // Manning's flow at a depth, cfs.
  double flowAt(double depth) const;

  BarrelSection section_;
  double factor_ = 0;  // 1.486 / n S^0.5
  double fullFlow_ = 0;
};

}  // namespace culverts::hds5
