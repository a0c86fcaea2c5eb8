#include "screening/performance_capacity.h"

#include "hds5/barrel_rating.h"
#include "hds5/performance_row.h"
#include "hydraulics/checked_math.h"
#include "screening/capacity_level.h"

namespace culverts {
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
    // row's, and the road that overtops above it takes nothing from the flow.
    const double q = rating.flowAtDepth(*level - culvert.invInFt);
    const double capacity = static_cast<double>(culvert.barrels) * q;
    checkFinite(capacity, "capacity");
    return capacity;
  } catch (const ArithmeticFault&) {
    return std::nullopt;
  }
}

}  // namespace culverts
