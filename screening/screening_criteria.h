#pragma once

#include <optional>

namespace culverts {

// What an agency asks of a culvert at each of its design flows. A criterion not given is not
// checked; a value exactly on its bound meets it. Each bound is a finite number: a command line
// refuses others before.
struct ScreeningCriteria {
  std::optional<double> maxHwOverD;            // the headwater above the inlet invert, in rises
  std::optional<double> minFreeboardFt;        // road minus headwater, ft
  std::optional<double> maxOutletVelocityFps;  // ft/s; only the published method gives it

  bool any() const { return maxHwOverD || minFreeboardFt || maxOutletVelocityFps; }
};

}  // namespace culverts
