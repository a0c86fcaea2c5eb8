#include "hds5/normal_depth.h"

#include <cmath>

#include "hds5/open_section.h"
#include "hds5/root_finding.h"
#include "hydraulics/checked_math.h"

namespace culverts::hds5 {

namespace {

// Manning's constant in US customary units.
constexpr double kManningConstant = 1.486;
constexpr double kTwoThirds = 2.0 / 3.0;

// A circle's conveyance rises from 0 to its greatest near 0.938 D, then falls to the full
// barrel's; at 0.9 D it is 1.066 times the full barrel's. So below the full-flow capacity
// [0, 0.9 D] brackets the smallest root, on the rising part of the curve.
constexpr double kCircleBracketTop = 0.9;

}  // namespace

NormalDepth::NormalDepth(const BarrelCulvert& culvert, const BarrelSection& section)
    : section_(section) {
  if (section.slope <= 0) {
    return;
  }
  factor_ = kManningConstant / culvert.manningN * std::sqrt(section.slope);
  fullFlow_ = factor_ * section.area * std::pow(section.hydraulicRadius, kTwoThirds);
  checkFinite(fullFlow_, "full-flow capacity of the barrel", "full-flow capacity");
}

double NormalDepth::flowAt(double depth) const {
  const OpenSection open = openSection(section_, depth);
  return factor_ * open.area * std::pow(open.hydraulicRadius, kTwoThirds);
}

double NormalDepth::at(double q, double criticalDepth) const {
  if (section_.slope <= 0) {
    return criticalDepth;
  }
  // At or above the capacity the barrel seals and flows full: the depth steps to D there.
  if (q >= fullFlow_) {
    return section_.rise;
  }
  // A box's open section carries more than its full one at every depth near the top (the top
  // is not wetted), so [0, D] brackets its root; a rounded end is taken as the root.
  const double top =
      section_.shape == BarrelShape::Circle ? kCircleBracketTop * section_.rise : section_.rise;
  const auto excess = [this, q](double depth) { return flowAt(depth) - q; };
  const RootBracket bracket{0, top, -q, excess(top)};
  return findRisingRoot(excess, bracket, kDepthTolerance, "normal depth");
}

}  // namespace culverts::hds5
