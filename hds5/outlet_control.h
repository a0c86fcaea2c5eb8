#pragma once

#include "hds5/barrel_culvert.h"

namespace culverts::hds5 {

// The outlet-control curve of one barrel flowing full: the head ho at the outlet,
// max(tailwater - inv_out, (dc + D) / 2), plus the barrel's losses
// H = (1 + ke + 29 n^2 L / R^1.33) V^2 / (2 g), V = q / A.
class OutletControl {
 public:
  OutletControl(const BarrelCulvert& culvert, const BarrelSection& section);

  // HWo at q cfs in one barrel whose critical depth is `criticalDepth`, as an elevation, ft.
  double headwater(double q, double criticalDepth) const;
  // The same as a depth above the inlet invert, ft.
  double depthAboveInlet(double q, double criticalDepth) const;
  // The most depthAboveInlet can be at q cfs, whatever the critical depth (at most D): with ho =
  // max(tailwater - inv_out, D). It is depthAboveInlet itself, to the bit, where the tailwater
  // stands at or above the crown.
  double mostDepthAboveInlet(double q) const;
  bool tailwaterAtCrown() const { return tailwaterDepth_ >= rise_; }
  // The inverse of depthAboveInlet: the flow (cfs) in one barrel whose HWo stands `depth` ft above
  // the inlet invert, 0 where depth is at or below HWo at no flow. Closed form where ho is the
  // tailwater's or the full barrel's; a root in the critical depth, of which the flow is explicit,
  // where ho is (dc + D) / 2.
  double flowAtDepth(double depth) const;
  // The depth at the outlet under outlet control: min(D, max(dc, tailwater - inv_out)), ft.
  double outletDepth(double criticalDepth) const;

 private:
  // ho + H, ft above the outlet invert.
  double depthAboveOutlet(double q, double criticalDepth) const;
  // ho + H for a given ho.
  double withOutletHead(double q, double ho) const;
  // The q of ho + H = headAboveOutlet for a given ho, 0 where ho is at or above it.
  double flowWithOutletHead(double headAboveOutlet, double ho) const;

  double invOut_;
  double fall_;            // inv_in - inv_out, ft
  double tailwaterDepth_;  // tailwater - inv_out, ft
  BarrelSection section_;
  double rise_;
  double area_;
  double lossFactor_;  // 1 + ke + 29 n^2 L / R^1.33
};

}  // namespace culverts::hds5
