/*
 * Raises arithmetic faults out of line: the helpers word the cause, with a terse form where one is
 * given, and every path ends by throwing ArithmeticFault.
 */
#include "hydraulics/checked_math.h"

#include <utility>

namespace culverts {

void raiseFault(std::string cause, const char* kind) {
  throw ArithmeticFault(std::move(cause), kind);
}

void raiseFault(FaultText cause, const char* kind, std::optional<FaultText> terse) {
  throw ArithmeticFault(std::move(cause), kind, std::move(terse));
}

void diameterFault(double diameter, const char* consequence, const char* kind,
                   const char* terseConsequence) {
  std::optional<FaultText> terse;
  // A null pointer means there is no shorter wording: terse stays empty and the pointer is not
  // read.
  if (terseConsequence != nullptr) {
    terse.emplace("diameter ", diameter, " ", terseConsequence);
  }
  raiseFault(FaultText("diameter ", diameter, " ", consequence), kind, std::move(terse));
}

void tooLargeFault(const char* quantity, const char* terseQuantity) {
  std::optional<FaultText> terse;
  if (terseQuantity != nullptr) {
    terse.emplace("the ", terseQuantity, " is too large");
  }
  raiseFault(FaultText("the ", quantity, " is too large"), kTooLarge, std::move(terse));
}

}  // namespace culverts
