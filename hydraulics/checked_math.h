#pragma once

// Helpers for the rating arithmetic: every operation that can fault is tested before it runs (a
// square root or a fractional power of a negative number, a division by zero) or right after it
// (a result too large for a double, a sum that the rounding leaves where it was), and a fault is
// raised with the cause in the user's words.

#include <cmath>
#include <string>

#include "hydraulics/fault.h"

namespace culverts {

inline constexpr const char* kDivisionByZero = "division by zero";
inline constexpr const char* kSqrtOfNegative = "square root of a negative number";
inline constexpr const char* kPowerOfNegative = "power of a negative number";
inline constexpr const char* kTooLarge = "result too large for a double";
// A sum equal to one of its terms, the other not zero: the sweep of headwaters cannot go on.
inline constexpr const char* kLostInRounding = "addition lost in rounding";

[[noreturn]] void raiseFault(std::string cause, const char* kind);

// "diameter 0 gives no pipe section": a fault that the entered diameter explains. Built out of
// line, so that the checks on the rating's path stay a compare and a branch each.
[[noreturn, gnu::cold, gnu::noinline]] void diameterFault(double diameter, const char* consequence,
                                                          const char* kind);

// "the inlet-control flow is too large": quantity names what overflowed, in the user's words.
[[noreturn, gnu::cold, gnu::noinline]] void tooLargeFault(const char* quantity);

// A result that is not finite is too large for a double (the operands were finite).
inline void checkFinite(double value, const char* quantity) {
  if (!std::isfinite(value)) [[unlikely]] {
    tooLargeFault(quantity);
  }
}

}  // namespace culverts
