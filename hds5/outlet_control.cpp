#include "hds5/outlet_control.h"

#include <algorithm>
#include <cmath>

#include "hds5/critical_flow.h"
#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

namespace {

// The friction term's constant in US customary units, and the exponent of R as the method
// writes it (not 4/3).
constexpr double kFrictionConstant = 29;
constexpr double kRadiusExponent = 1.33;

}  // namespace

OutletControl::OutletControl(const BarrelCulvert& culvert, const BarrelSection& section)
    : invOut_(culvert.invOutFt),
      fall_(culvert.invInFt - culvert.invOutFt),
      tailwaterDepth_(culvert.tailwaterFt - culvert.invOutFt),
      section_(section),
      rise_(section.rise),
      area_(section.area) {
  const double n = culvert.manningN;
  lossFactor_ = 1 + culvert.entranceLoss +
                kFrictionConstant * (n * n) * culvert.lengthFt /
                    std::pow(section.hydraulicRadius, kRadiusExponent);
  checkFinite(lossFactor_, "loss coefficient of the barrel", "barrel loss coeff");
}

double OutletControl::withOutletHead(double q, double ho) const {
  const double velocity = q / area_;
  const double losses = lossFactor_ * (velocity * velocity) / (2 * kGravity);
  return ho + losses;
}

double OutletControl::depthAboveOutlet(double q, double criticalDepth) const {
  return withOutletHead(q, std::max(tailwaterDepth_, (criticalDepth + rise_) / 2));
}

double OutletControl::headwater(double q, double criticalDepth) const {
  const double headwater = invOut_ + depthAboveOutlet(q, criticalDepth);
  checkFinite(headwater, "outlet-control headwater");
  return headwater;
}

double OutletControl::depthAboveInlet(double q, double criticalDepth) const {
  const double depth = depthAboveOutlet(q, criticalDepth) - fall_;
  checkFinite(depth, "outlet-control headwater");
  return depth;
}

double OutletControl::mostDepthAboveInlet(double q) const {
  const double depth = withOutletHead(q, std::max(tailwaterDepth_, rise_)) - fall_;
  checkFinite(depth, "outlet-control headwater");
  return depth;
}

double OutletControl::flowWithOutletHead(double headAboveOutlet, double ho) const {
  const double losses = headAboveOutlet - ho;
  return losses > 0 ? std::sqrt(losses * (2 * kGravity) / lossFactor_) * area_ : 0.0;
}

double OutletControl::flowAtDepth(double depth) const {
  const double head = depth + fall_;
  // ho is the tailwater's up to the flow whose critical depth puts (dc + D) / 2 at it: every flow
  // where the tailwater stands at the crown, and otherwise one whose critical depth is known at
  // once from the flow ho = tailwater gives.
  const double heldUpTo = 2 * tailwaterDepth_ - rise_;
  const double tailwaterFlow = flowWithOutletHead(head, tailwaterDepth_);
  if (heldUpTo >= rise_ || (heldUpTo > 0 && tailwaterFlow <= criticalFlow(section_, heldUpTo))) {
    checkFinite(tailwaterFlow, "flow at the outlet's headwater");
    return tailwaterFlow;
  }
  const auto flowAt = [this, head](double dc) {
    return flowWithOutletHead(head, std::max(tailwaterDepth_, (dc + rise_) / 2));
  };
  const double q = flowOfCriticalDepth(section_, flowAt, rise_);
  checkFinite(q, "flow at the outlet's headwater");
  return q;
}

double OutletControl::outletDepth(double criticalDepth) const {
  return std::min(rise_, std::max(criticalDepth, tailwaterDepth_));
}

}  // namespace culverts::hds5
