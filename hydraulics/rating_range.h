#pragma once

#include <cmath>
#include <optional>

#include "hydraulics/culvert_input.h"
#include "hydraulics/fault.h"
#include "hydraulics/pipe_section.h"

namespace culverts {

// The headwater elevations of a rating: sixteen in equal steps from startElev.
struct RatingRange {
  double startElev = 0;  // ft, the highest of the tailwater and the two crowns
  double endElev = 0;    // ft, step x 15 + startElev
  double step = 0;       // ft, upward or (negative) downward
};

// The most elevations a rating writes: one per screen row of the results panel.
inline constexpr int kMaxRatingRows = 16;

// The places of the table, numbered as the results panel numbers its screen rows: 5 for the
// first elevation to 20 for the sixteenth.
inline constexpr int kFirstRatingPlace = 5;
inline constexpr int kLastRatingPlace = kFirstRatingPlace + kMaxRatingRows - 1;

// The place of a headwater in the table: round((headwater - startElev) / step + 5), or nothing
// when that falls outside kFirstRatingPlace to kLastRatingPlace. The 5 is added before the
// rounding, as the table defines it: it moves where a quotient near a half rounds to.
inline std::optional<int> ratingPlace(double headwater, const RatingRange& range);

// Throws ArithmeticFault when a crown or the end of the range is too large for a double.
RatingRange deriveRatingRange(const CulvertInput& input, const PipeSection& section);

// The fault of a sweep that cannot go on: adding the step to the headwater gave the headwater
// back ("elevation increment 1e-15 is too small to move the headwater 103").
ArithmeticFault stalledSweepFault(double step, double headwater);

// Walks the headwater elevations of a range by repeated addition of the step, as the rating
// defines them: each is the one before plus the step, and the walk ends at the first one beyond
// endElev. It also ends after kMaxRatingRows elevations, and when adding the step no longer moves
// the headwater (a step below the spacing of doubles at that elevation): it is then stalled.
class RatingSweep {
 public:
  explicit RatingSweep(const RatingRange& range);

  // The next headwater to rate, or nothing when the sweep is over.
  std::optional<double> next();
  // The headwater the step no longer moved, when that ended the sweep short of its end: the
  // rating cannot go on from it. Nothing while the sweep goes on, and after any other end.
  std::optional<double> stalledAt() const;

 private:
  bool isBeyondEnd(double headwater) const;

  double endElev_;
  double step_;
  double headwater_;
  int rated_ = 0;
  bool finished_ = false;
  bool stalled_ = false;
};

// Inline: a rating calls these for every row, at a cost beside the row's own arithmetic.

inline std::optional<int> ratingPlace(double headwater, const RatingRange& range) {
  // Difference, then quotient, then + 5, in this order.
  double place = headwater - range.startElev;
  place = place / range.step;
  place = place + static_cast<double>(kFirstRatingPlace);
  place = std::round(place);
  if (!(place >= kFirstRatingPlace && place <= kLastRatingPlace)) {
    return std::nullopt;
  }
  return static_cast<int>(place);
}

inline bool RatingSweep::isBeyondEnd(double headwater) const {
  // Both bounds are inclusive: a headwater equal to endElev is rated.
  return step_ < 0 ? headwater < endElev_ : headwater > endElev_;
}

inline std::optional<double> RatingSweep::next() {
  if (finished_ || rated_ == kMaxRatingRows) {
    return std::nullopt;
  }
  if (rated_ > 0) {
    // Repeated addition, never startElev + k x step: the end test sees the accumulated rounding.
    // Within the range the sum cannot overflow, since endElev itself is finite.
    const double advanced = headwater_ + step_;
    stalled_ = advanced == headwater_;
    finished_ = stalled_;
    headwater_ = advanced;
  }
  finished_ = finished_ || isBeyondEnd(headwater_);
  if (finished_) {
    return std::nullopt;
  }
  ++rated_;
  return headwater_;
}

inline std::optional<double> RatingSweep::stalledAt() const {
  return stalled_ ? std::optional<double>(headwater_) : std::nullopt;
}

}  // namespace culverts
