#include "hds5/inlet_control.h"

#include <cmath>

#include "hds5/critical_depth.h"
#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

namespace {

// The ends of the transition, in X.
constexpr double kUnsubmergedUpTo = 3.5;
constexpr double kSubmergedFrom = 4.0;

}  // namespace

InletControl::InletControl(const InletType& inlet, const BarrelSection& section)
    : inlet_(&inlet), section_(section), flowScale_(section.area * std::sqrt(section.rise)) {
  // The line starts at the flow of X = 3.5 itself, critical depth and all, so that it meets the
  // unsubmerged curve there whatever flow a row brings.
  const double startDepth =
      inlet.form == 1 ? criticalDepth(section, kUnsubmergedUpTo * flowScale_) : 0.0;
  lineStart_ = unsubmerged(kUnsubmergedUpTo, startDepth);
  lineEnd_ = submerged(kSubmergedFrom);
}

double InletControl::unsubmerged(double x, double criticalDepth) const {
  const InletType& inlet = *inlet_;
  const double d = section_.rise;
  if (inlet.form == 2) {
    return d * (inlet.K * std::pow(x, inlet.M));
  }
  const double hc = criticalHead(section_, criticalDepth);
  return d * (hc / d + inlet.K * std::pow(x, inlet.M) + inlet.Ks * section_.slope);
}

double InletControl::submerged(double x) const {
  const InletType& inlet = *inlet_;
  return section_.rise * (inlet.c * (x * x) + inlet.Y + inlet.Ks * section_.slope);
}

bool InletControl::countsCriticalDepth(double q) const {
  return inlet_->form == 1 && flowFactor(q) <= kUnsubmergedUpTo;
}

InletHeadwater InletControl::at(double q, double criticalDepth) const {
  const double x = flowFactor(q);
  InletHeadwater headwater;
  if (x <= kUnsubmergedUpTo) {
    headwater = {unsubmerged(x, criticalDepth), InletBand::Unsubmerged};
  } else if (x >= kSubmergedFrom) {
    headwater = {submerged(x), InletBand::Submerged};
  } else {
    const double along = (x - kUnsubmergedUpTo) / (kSubmergedFrom - kUnsubmergedUpTo);
    headwater = {lineStart_ + along * (lineEnd_ - lineStart_), InletBand::Transition};
  }
  checkFinite(headwater.depth, "inlet-control headwater");
  return headwater;
}

}  // namespace culverts::hds5
