#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/control_flows.h"

namespace culverts {

// A culvert's standing against the criteria. When several hold, the first of SKIPPED, FAULT,
// FAIL, UNKNOWN, PASS is the culvert's: a known failure is not hidden by a criterion that cannot
// be checked. RATED: no criterion was given, and the culvert rated without a fault.
enum class ScreeningStatus { Pass, Fail, Fault, Skipped, Unknown, Rated };

// "PASS", "FAIL", "FAULT", "SKIPPED", "UNKNOWN" or "RATED".
std::string_view statusName(ScreeningStatus status);

// A culvert's figures at one design flow, as the criteria read them, for either method.
struct ScreenedValues {
  double flow = 0;  // cfs, the total flow
  FlowControl control = FlowControl::Inlet;
  double headwaterFt = 0;                   // elevation
  double hwOverD = 0;                       // headwater above the inlet invert, in rises
  std::optional<double> freeboardFt;        // road minus headwater; only with a road
  std::optional<double> outletVelocityFps;  // only with the published method
};

// What screening says of one culvert.
struct ScreeningResult {
  ScreeningStatus status = ScreeningStatus::Rated;
  // The fault, each failed criterion at its worst design flow ("hw/d 1.62 > 1.5 at 180 cfs"),
  // then each criterion that cannot be checked and why ("freeboard unknown: no road"); a skipped
  // row's one reason. Empty for PASS and RATED.
  std::vector<std::string> reasons;
  // At the largest design flow (the last of the largest, should two be equal). None for a
  // skipped row, a fault, or a culvert without design flows.
  std::optional<ScreenedValues> largestFlow;
  // cfs, the flow at which the headwater reaches the road or the allowable HW/D, whichever is
  // lower (0 when that level is under water before any flow); none when neither is given, and
  // for a skipped row or a fault.
  std::optional<double> capacityCfs;
};

// Whether a screening works out the culvert's capacity (ScreeningResult::capacityCfs): its
// inversion costs more than the rest of the screening, so a document that does not show it leaves
// it out.
enum class CapacityWork { Found, Left };

// The reasons joined with ";", as one cell of a summary.
std::string joinedReasons(const ScreeningResult& result);

// A row the inventory could not read, with the reader's words for why.
ScreeningResult skippedScreening(std::string reason);

}  // namespace culverts
