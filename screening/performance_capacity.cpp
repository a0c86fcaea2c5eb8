#include "screening/performance_capacity.h"

#include <algorithm>

#include "hds5/barrel_rating.h"
#include "hds5/performance_row.h"
#include "hds5/root_finding.h"
#include "hydraulics/checked_math.h"
#include "screening/capacity_level.h"

namespace culverts {

namespace {

// A barrel's flows known to lie below and above the level's, with the root equation's values
// there. Each row is a point on the barrels' curve, overtopping or not: its barrels' flow is the
// one whose controlling headwater is the row's. So the nearest rows on each side of the level
// bound the root with values that cost nothing, where each value worked out takes a critical
// depth; below every row the flow 0 does, at the headwater of a vanishing flow. Above every row,
// the largest design flow (1 cfs without one) is doubled until its headwater stands at the level
// or higher.
template <typename Excess>
hds5::RootBracket barrelFlowBracket(const hds5::PerformanceTable& table, double level,
                                    double vanishing, const Excess& excess) {
  const double barrels = static_cast<double>(table.culvert.barrels);
  hds5::RootBracket bracket{0, 0, vanishing - level, 0};
  bool above = false;
  double largest = 0;
  for (const hds5::PerformanceRow& row : table.rows) {
    const double q = row.barrelFlow / barrels;
    const double value = row.headwater - level;
    if (value < 0 && q > bracket.lo) {
      bracket.lo = q;
      bracket.fLo = value;
    } else if (value >= 0 && (!above || q < bracket.hi)) {
      bracket.hi = q;
      bracket.fHi = value;
      above = true;
    }
    largest = std::max(largest, q);
  }
  if (above && bracket.hi > bracket.lo) {
    return bracket;
  }
  bracket.hi = largest > 0 ? largest : 1.0;
  bracket.fHi = excess(bracket.hi);
  // A flow too large for a double gives a headwater that is not finite, which excess() reports:
  // the doubling ends.
  while (bracket.fHi < 0) {
    bracket.lo = bracket.hi;
    bracket.fLo = bracket.fHi;
    bracket.hi = 2 * bracket.hi;
    bracket.fHi = excess(bracket.hi);
  }
  return bracket;
}

}  // namespace

std::optional<double> performanceCapacity(const hds5::PerformanceTable& table,
                                          std::optional<double> maxHwOverD) {
  const hds5::BarrelCulvert& culvert = table.culvert;
  const hds5::BarrelSection& section = table.section;
  const std::optional<double> level =
      capacityLevel(culvert.roadElevFt, culvert.invInFt, section.rise, maxHwOverD);
  if (!level || culvert.inlet == nullptr) {
    return std::nullopt;
  }
  const double vanishing = hds5::vanishingFlowHeadwater(culvert, section);
  if (*level <= vanishing) {
    return 0.0;
  }
  try {
    hds5::checkSection(section);
    const hds5::BarrelRating rating(culvert, section);
    // At or below the road the barrels carry the whole flow: their controlling headwater is the
    // row's, and the road that overtops above it takes nothing from the root.
    const double depth = *level - culvert.invInFt;
    const auto excess = [&rating, depth](double q) {
      const double value = rating.controllingDepth(q) - depth;
      checkFinite(value, "headwater at the capacity");
      return value;
    };
    const hds5::RootBracket bracket = barrelFlowBracket(table, *level, vanishing, excess);
    const double q = hds5::findRisingRoot(excess, bracket, {hds5::kRootTolerance, 0}, "capacity");
    const double capacity = static_cast<double>(culvert.barrels) * q;
    checkFinite(capacity, "capacity");
    return capacity;
  } catch (const ArithmeticFault&) {
    return std::nullopt;
  }
}

}  // namespace culverts
