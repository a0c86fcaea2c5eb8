#include "screening/performance_capacity.h"

#include <algorithm>

#include "hds5/barrel_rating.h"
#include "hds5/performance_row.h"
#include "hds5/root_finding.h"
#include "hydraulics/checked_math.h"
#include "screening/capacity_level.h"

namespace culverts {

namespace {

// A barrel's flows known to lie below and above the level's: the nearest design flows on each
// side, told by their rows' headwaters, when there are such; else 0 below, and above the largest
// design flow (1 cfs without one) doubled until its headwater stands at the level or higher. The
// root equation is worked out at the two ends alone: each value of it takes a critical depth.
template <typename Excess>
hds5::RootBracket barrelFlowBracket(const hds5::PerformanceTable& table, double level,
                                    const Excess& excess) {
  const double barrels = static_cast<double>(table.culvert.barrels);
  double below = 0;
  std::optional<double> above;
  double largest = 0;
  for (const hds5::PerformanceRow& row : table.rows) {
    const double q = row.barrelFlow / barrels;
    if (row.headwater < level) {
      below = std::max(below, q);
    } else if (!above || q < *above) {
      above = q;
    }
    largest = std::max(largest, q);
  }
  hds5::RootBracket bracket{below, above.value_or(largest > 0 ? largest : 1.0), excess(below), 0};
  if (!(bracket.fLo < 0) && below > 0) {
    // The row's headwater and the barrels' rounded apart: start from no flow.
    bracket.lo = 0;
    bracket.fLo = excess(0.0);
  }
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
  if (*level <= hds5::vanishingFlowHeadwater(culvert, section)) {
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
    const hds5::RootBracket bracket = barrelFlowBracket(table, *level, excess);
    const double q = hds5::findRisingRoot(excess, bracket, {hds5::kRootTolerance, 0}, "capacity");
    const double capacity = static_cast<double>(culvert.barrels) * q;
    checkFinite(capacity, "capacity");
    return capacity;
  } catch (const ArithmeticFault&) {
    return std::nullopt;
  }
}

}  // namespace culverts
