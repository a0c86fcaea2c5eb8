#include "hds5/inlet_control.h"

#include <cmath>

#include "hds5/critical_depth.h"
#include "hds5/critical_flow.h"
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
  lineStartCriticalDepth_ =
      inlet.form == 1 ? criticalDepth(section, kUnsubmergedUpTo * flowScale_) : 0.0;
  lineStart_ = unsubmerged(kUnsubmergedUpTo, lineStartCriticalDepth_);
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

double InletControl::unsubmergedFlowAtDepth(double depth) const {
  const InletType& inlet = *inlet_;
  const double d = section_.rise;
  const auto flowWith = [this, &inlet](double headLeft) {
    // What the critical head leaves of the headwater is K X^M; none left is no flow.
    return headLeft > 0 ? flowScale_ * std::pow(headLeft / inlet.K, 1 / inlet.M) : 0.0;
  };
  if (inlet.form == 2) {
    return flowWith(depth / d);
  }
  const double slopeTerm = inlet.Ks * section_.slope;
  // The more of the headwater the critical head takes, the less flow the rest gives: the one
  // crossing of that flow with the critical depth's own, below the transition's, is the flow.
  const auto flowAt = [&](double dc) {
    return flowWith(depth / d - criticalHead(section_, dc) / d - slopeTerm);
  };
  return flowOfCriticalDepth(section_, flowAt, lineStartCriticalDepth_);
}

double InletControl::flowAtDepth(double depth) const {
  const InletType& inlet = *inlet_;
  const double d = section_.rise;
  double x = 0;
  if (depth >= lineEnd_) {
    x = std::sqrt((depth / d - inlet.Y - inlet.Ks * section_.slope) / inlet.c);
  } else if (depth >= lineStart_) {
    const double along = (depth - lineStart_) / (lineEnd_ - lineStart_);
    x = kUnsubmergedUpTo + along * (kSubmergedFrom - kUnsubmergedUpTo);
  } else {
    return unsubmergedFlowAtDepth(depth);
  }
  const double q = x * flowScale_;
  checkFinite(q, "flow at the inlet's headwater");
  return q;
}

}  // namespace culverts::hds5
