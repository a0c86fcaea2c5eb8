#include "hydraulics/culvert_rating.h"

#include <cmath>
#include <utility>
#include <variant>

#include "hydraulics/checked_math.h"
#include "hydraulics/design_row.h"

namespace culverts {

namespace {

// The row is filled where it stays, field by field: a row put together on the stack and copied
// in would be read back in wider pieces than it was written in, which stalls every row.
// The depth is checked once the row is filled, not before: worked out ahead of the row, it slows
// every row by a tenth.
void addRow(CulvertRating& rating, double headwater, const ControlFlows& flows) {
  RatedHeadwater& row = rating.rows.emplace_back();
  row.headwater = headwater;
  row.depthAboveInlet = headwater - rating.input.invElevIn;
  row.inletFlow = flows.inletFlow;
  row.outletFlow = flows.outletFlow;
  row.control = flows.control;
  row.flowrate = flows.flowrate;
  row.inletUnsubmerged = isInletUnsubmerged(rating.input, *rating.section, headwater);
  if (!std::isfinite(row.depthAboveInlet)) [[unlikely]] {
    rating.rows.pop_back();  // a row with a depth too large for a double is not a row
    tooLargeFault(kDepthAboveInletInvert, "HW above the inlet invert");
  }
}

void rateHeadwaters(CulvertRating& rating) {
  RatingSweep sweep(*rating.range);
  const ControlFlowRater rater(rating.input, *rating.section);
  rating.rows.reserve(kMaxRatingRows);
  while (const std::optional<double> headwater = sweep.next()) {
    // A step near the spacing of doubles can carry a headwater off the table's places; the table
    // ends there, before the headwater is rated.
    if (!ratingPlace(*headwater, *rating.range)) {
      return;
    }
    try {
      std::variant<ControlFlows, ArithmeticFault> rated = rater.rate(*headwater);
      if (auto* fault = std::get_if<ArithmeticFault>(&rated)) [[unlikely]] {
        rating.fault = RatingFault{std::move(*fault), *headwater};
        return;
      }
      addRow(rating, *headwater, std::get<ControlFlows>(rated));
    } catch (const ArithmeticFault& fault) {
      rating.fault = RatingFault{fault, *headwater};
      return;
    }
  }
  if (const std::optional<double> stalled = sweep.stalledAt()) [[unlikely]] {
    rating.fault = RatingFault{stalledSweepFault(rating.range->step, *stalled), *stalled};
  }
}

}  // namespace

CulvertInput inputAsUsed(const CulvertInput& input) {
  CulvertInput used = input;
  if (used.elevIncrement == 0) {
    used.elevIncrement = 1;
  }
  return used;
}

CulvertRating computeRating(const CulvertInput& input) {
  CulvertRating rating;
  computeRating(input, rating);
  return rating;
}

void computeRating(const CulvertInput& input, CulvertRating& rating) {
  rating.input = inputAsUsed(input);
  rating.section.reset();
  rating.range.reset();
  rating.rows.clear();
  rating.fault.reset();
  try {
    rating.section = derivePipeSection(rating.input);
    rating.range = deriveRatingRange(rating.input, *rating.section);
  } catch (const ArithmeticFault& fault) {
    rating.fault = RatingFault{fault, std::nullopt};
    return;
  }
  rateHeadwaters(rating);
}

}  // namespace culverts
