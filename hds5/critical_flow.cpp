#include "hds5/critical_flow.h"

#include <cmath>
#include <numbers>

#include "hds5/circle_segment.h"

namespace culverts::hds5 {

namespace {

// The scale of criticalDepth's equation in a circle: zeta = q / (sqrt(g) D^2.5).
double circleFlowScale(double d) {
  return std::sqrt(kGravity) * (d * d) * std::sqrt(d);
}

// beta^1.5 u^2 = sqrt(2) zeta (1 - u)^0.25, as criticalDepth solves it, with zeta that of
// flowAt(u D): both sides stay finite on all of [0, 1], and the left less the right rises in u
// where flowAt does not. The interval is in dc, ft.
RootInterval circleMeeting(const BarrelSection& section, RootEquation flowAt, double mostDepth) {
  const double d = section.rise;
  const double factor = std::numbers::sqrt2 / circleFlowScale(d);
  const auto excess = [&flowAt, factor, d](double u) {
    const double beta = CircleSegment(u).areaFactor();
    return beta * std::sqrt(beta) * (u * u) - factor * flowAt(u * d) * std::sqrt(std::sqrt(1 - u));
  };
  const double most = mostDepth / d;
  const RootBracket bracket{0, most, -factor * flowAt(0), excess(most)};
  const RootInterval interval =
      findRisingRootInterval(excess, bracket, kDepthTolerance, "critical depth");
  return {interval.lo * d, interval.hi * d, interval.evaluations};
}

RootInterval boxMeeting(const BarrelSection& section, RootEquation flowAt, double mostDepth) {
  const auto excess = [&section, &flowAt](double y) {
    return criticalFlow(section, y) - flowAt(y);
  };
  // An end where the excess is still below 0 is the root: the box sealed there.
  const RootBracket bracket{0, mostDepth, -flowAt(0), excess(mostDepth)};
  return findRisingRootInterval(excess, bracket, kDepthTolerance, "critical depth");
}

double middle(double lo, double hi) {
  return lo + (hi - lo) / 2;
}

}  // namespace

double criticalFlow(const BarrelSection& section, double criticalDepth) {
  if (section.shape == BarrelShape::Box) {
    return section.span * std::sqrt(kGravity * (criticalDepth * criticalDepth * criticalDepth));
  }
  const double d = section.rise;
  const double u = criticalDepth / d;
  const double beta = CircleSegment(u).areaFactor();
  return circleFlowScale(d) * beta * std::sqrt(beta) * (u * u) /
         (std::numbers::sqrt2 * std::sqrt(std::sqrt(1 - u)));
}

double flowOfCriticalDepth(const BarrelSection& section, RootEquation flowAt, double mostDepth) {
  const RootInterval meeting = section.shape == BarrelShape::Circle
                                   ? circleMeeting(section, flowAt, mostDepth)
                                   : boxMeeting(section, flowAt, mostDepth);
  // At an end (no flow, or a sealed box) only flowAt holds there.
  if (!(meeting.lo < meeting.hi)) {
    return flowAt(meeting.lo);
  }
  // The curves cross between the interval's ends; each flow's error is its curve's rise across
  // the interval (plus flowAt's rounding, large where the head it is given is a small
  // difference, as just above the vanishing flow's headwater, where flowAt is steep): the flatter
  // curve gives the flow closer to the root.
  const double criticalLo = criticalFlow(section, meeting.lo);
  const double criticalHi = criticalFlow(section, meeting.hi);
  const double heldLo = flowAt(meeting.lo);
  const double heldHi = flowAt(meeting.hi);
  return criticalHi - criticalLo <= heldLo - heldHi ? middle(criticalLo, criticalHi)
                                                    : middle(heldHi, heldLo);
}

}  // namespace culverts::hds5
