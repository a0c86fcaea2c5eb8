#pragma once

#include <optional>

namespace culverts {

// The headwater elevation (ft) a culvert's capacity is measured to: the road, or the allowable
// HW/D's level inv_in + maxHwOverD x rise, whichever is lower; none when neither is given.
std::optional<double> capacityLevel(std::optional<double> roadElevFt, double invInFt, double riseFt,
                                    std::optional<double> maxHwOverD);

}  // namespace culverts
