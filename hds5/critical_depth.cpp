#include "hds5/critical_depth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hds5/circle_segment.h"
#include "hds5/root_finding.h"
#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

namespace {

// q^2 / g = a^3 / t in units of the diameter, with zeta = q / (sqrt(g) D^2.5), is
// alpha^1.5 / tau^0.5 = zeta. With alpha = beta u^1.5 and tau = 2 sqrt(u (1 - u)), multiplying by
// tau^0.5 / u^0.25 gives beta^1.5 u^2 = sqrt(2) zeta (1 - u)^0.25, whose two sides are finite on
// all of [0, 1]: at u = 0 the left is 0 and the right sqrt(2) zeta, at u = 1 the left is
// (pi/4)^1.5 and the right 0. So [0, 1] brackets the one root for every flow above 0.
double circleCriticalDepth(const BarrelSection& section, double q) {
  const double d = section.rise;
  const double zeta = q / (std::sqrt(kGravity) * (d * d) * std::sqrt(d));
  checkFinite(zeta, "flow for the barrel's size");
  const double rightFactor = std::numbers::sqrt2 * zeta;
  const auto excess = [rightFactor](double u) {
    const double beta = CircleSegment(u).areaFactor();
    return beta * std::sqrt(beta) * (u * u) - rightFactor * std::sqrt(std::sqrt(1 - u));
  };
  const RootBracket bracket{0, 1, -rightFactor, excess(1)};
  return findRisingRoot(excess, bracket, kDepthTolerance, "critical depth") * d;
}

double boxCriticalDepth(const BarrelSection& section, double q) {
  const double unitFlow = q / section.span;
  // A depth that would stand above the box's top is the full box: the barrel seals there.
  return std::min(std::cbrt(unitFlow * unitFlow / kGravity), section.rise);
}

}  // namespace

double criticalDepth(const BarrelSection& section, double q) {
  return section.shape == BarrelShape::Circle ? circleCriticalDepth(section, q)
                                              : boxCriticalDepth(section, q);
}

double criticalHead(const BarrelSection& section, double criticalDepth) {
  if (section.shape == BarrelShape::Box) {
    return 1.5 * criticalDepth;
  }
  // a / (2 t) = D beta u^1.5 / (4 sqrt(u (1 - u))) = D beta u / (4 sqrt(1 - u)).
  const double d = section.rise;
  const double u = criticalDepth / d;
  const double beta = CircleSegment(u).areaFactor();
  return criticalDepth + d * (beta * u / (4 * std::sqrt(1 - u)));
}

}  // namespace culverts::hds5
