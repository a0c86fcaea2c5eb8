#pragma once

// Helpers for the rating arithmetic: every operation that can fault is tested before it runs (a
// square root or a fractional power of a negative number, a division by zero) or right after it
// (a result too large for a double, a sum that the rounding leaves where it was), and a fault is
// raised with the cause in the user's words.

#include <cmath>
#include <optional>
#include <string>

#include "hydraulics/fault.h"

namespace culverts {

inline constexpr const char* kDivisionByZero = "division by zero";
inline constexpr const char* kSqrtOfNegative = "square root of a negative number";
inline constexpr const char* kPowerOfNegative = "power of a negative number";
inline constexpr const char* kTooLarge = "result too large for a double";
inline constexpr const char* kInletCoeffBelowZero = "inlet coefficient below 0";
// A sum equal to one of its terms, the other not zero: the sweep of headwaters cannot go on.
inline constexpr const char* kLostInRounding = "addition lost in rounding";

[[noreturn]] void raiseFault(std::string cause, const char* kind);
// A fault whose words quote values, and their terse form if the words have a shorter one.
[[noreturn]] void raiseFault(FaultText cause, const char* kind,
                             std::optional<FaultText> terse = std::nullopt);

// "diameter 0 gives no pipe section": a fault that the entered diameter explains, with the
// consequence in fewer words where it has them. Built out of line, so that the checks on the
// rating's path stay a compare and a branch each.
[[noreturn, gnu::cold, gnu::noinline]] void diameterFault(double diameter, const char* consequence,
                                                          const char* kind,
                                                          const char* terseConsequence = nullptr);

// "the inlet-control flow is too large": quantity names what overflowed, in the user's words,
// and in fewer where it has them.
[[noreturn, gnu::cold, gnu::noinline]] void tooLargeFault(const char* quantity,
                                                          const char* terseQuantity = nullptr);

// A result that is not finite is too large for a double (the operands were finite).
inline void checkFinite(double value, const char* quantity, const char* terseQuantity = nullptr) {
  if (!std::isfinite(value)) [[unlikely]] {
    tooLargeFault(quantity, terseQuantity);
  }
}

}  // namespace culverts
