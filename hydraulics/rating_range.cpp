#include "hydraulics/rating_range.h"

#include <cmath>

#include "hydraulics/checked_math.h"

namespace culverts {

namespace {

double crown(double invert, double diameterFt, const char* which) {
  const double elevation = invert + diameterFt;
  if (!std::isfinite(elevation)) [[unlikely]] {
    raiseFault(std::string("the ") + which + " crown " + numberText(invert) + " + " +
                   numberText(diameterFt) + " ft is too large",
               kTooLarge);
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
    raiseFault("elevation increment " + numberText(range.step) +
                   " takes the headwater range beyond any elevation",
               kTooLarge);
  }
  return range;
}

ArithmeticFault stalledSweepFault(double step, double headwater) {
  return ArithmeticFault("elevation increment " + numberText(step) +
                             " is too small to move the headwater " + numberText(headwater),
                         kLostInRounding);
}

RatingSweep::RatingSweep(const RatingRange& range)
    : endElev_(range.endElev), step_(range.step), headwater_(range.startElev) {}

}  // namespace culverts
