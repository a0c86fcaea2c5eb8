#include "hds5/outlet_control.h"

#include <algorithm>
#include <cmath>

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

double OutletControl::outletDepth(double criticalDepth) const {
  return std::min(rise_, std::max(criticalDepth, tailwaterDepth_));
}

}  // namespace culverts::hds5
