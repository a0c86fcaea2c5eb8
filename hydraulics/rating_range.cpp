#include "hydraulics/rating_range.h"

#include <cmath>

#include "hydraulics/checked_math.h"

namespace culverts {

namespace {

double crown(double invert, double diameterFt, const char* which) {
  const double elevation = invert + diameterFt;
  if (!std::isfinite(elevation)) [[unlikely]] {
    raiseFault(FaultText("the ", which, " crown ", invert, " + ", diameterFt, " ft is too large"),
               kTooLarge, FaultText(which, " crown ", invert, " + ", diameterFt, " is too large"));
  }
  return elevation;
}

}  // namespace

RatingRange deriveRatingRange(const CulvertInput& input, const PipeSection& section) {
  RatingRange range;
  // A candidate replaces the held start only when strictly higher; on a tie the earlier stays.
  range.startElev = input.tailwaterElev;
  double candidate = crown(input.invElevOut, section.diameterFt, "outlet");
  if (candidate > range.startElev) {
    range.startElev = candidate;
  }
  candidate = crown(input.invElevIn, section.diameterFt, "inlet");
  if (candidate > range.startElev) {
    range.startElev = candidate;
  }
  range.step = input.elevIncrement;
  // step x 15, then + startElev: this order fixes the end test of the sweep to the last bit.
  range.endElev = range.step * 15.0;
  range.endElev = range.endElev + range.startElev;
  if (!std::isfinite(range.endElev)) [[unlikely]] {
    raiseFault(FaultText("elevation increment ", range.step,
                         " takes the headwater range beyond any elevation"),
               kTooLarge, FaultText("increment ", range.step, " takes HW beyond any elevation"));
  }
  return range;
}

ArithmeticFault stalledSweepFault(double step, double headwater) {
  return ArithmeticFault(
      FaultText("elevation increment ", step, " is too small to move the headwater ", headwater),
      kLostInRounding, FaultText("increment ", step, " does not move HW ", headwater));
}

RatingSweep::RatingSweep(const RatingRange& range)
    : endElev_(range.endElev), step_(range.step), headwater_(range.startElev) {}

}  // namespace culverts
