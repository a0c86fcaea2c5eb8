#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hydraulics/fault.h"

namespace culverts {

// Which side of its bound a criterion's value must stay on.
enum class BoundSide { AtMost, AtLeast };

// A criterion as its reasons name it.
struct Criterion {
  std::string_view name;  // "hw/d"
  std::string_view unit;  // " ft", with its space; empty for a ratio
  BoundSide side = BoundSide::AtMost;
  // Why a flow may lack the value, as an UNKNOWN reason gives it; empty where none lacks it.
  std::string_view lackedWhy;
};

inline constexpr Criterion kHwOverDCriterion{"hw/d", "", BoundSide::AtMost, ""};
inline constexpr Criterion kFreeboardCriterion{"freeboard", " ft", BoundSide::AtLeast, "no road"};
// Only the published method works out the outlet velocity.
inline constexpr Criterion kOutletVelocityCriterion{"outlet velocity", " ft/s", BoundSide::AtMost,
                                                    "the orifice method gives none"};

// Whether the value is beyond its bound; exactly on it meets the criterion.
inline bool failsBound(const Criterion& criterion, double value, double bound) {
  return criterion.side == BoundSide::AtMost ? value > bound : value < bound;
}

// The value at 3 significant digits, or at as many more as it takes for the text itself to read
// as a number beyond the bound: 1.5000000001 against 1.5 reads "1.5000000001", never "1.5".
std::string valueBeyondText(const Criterion& criterion, double value, double bound);

// "hw/d 1.62 > 1.5 at 180 cfs", "freeboard 0.42 ft < 1 ft at 180 cfs": the value beyond the bound
// (valueBeyondText), the bound and the flow as their shortest exact text.
std::string failureReason(const Criterion& criterion, double value, double bound, double flow);

// "freeboard unknown: no road".
std::string unknownReason(const Criterion& criterion, std::string_view why);

// The fault's report without its kind, and the design flow it came at when it came at one:
// "arithmetic fault: inlet-control headwater is too large at 1e+200 cfs".
std::string faultReason(const ArithmeticFault& fault, std::optional<double> flow);

}  // namespace culverts
