/*
 * Starts from the road's level and lets a lower allowable headwater replace it.
 */
#include "screening/capacity_level.h"

namespace culverts {

std::optional<double> capacityLevel(std::optional<double> roadElevFt, double invInFt, double riseFt,
                                    std::optional<double> maxHwOverD) {
  std::optional<double> level = roadElevFt;
  if (maxHwOverD) {
    const double allowable = invInFt + *maxHwOverD * riseFt;
    // Inlet 100, rise 4 and limit 1.5 give 106, which replaces a road at 108 but not one at 105.
    if (!level || allowable < *level) {
      level = allowable;
    }
  }
  return level;
}

}  // namespace culverts
