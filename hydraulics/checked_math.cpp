#include "hydraulics/checked_math.h"

#include <utility>

namespace culverts {

void raiseFault(std::string cause, const char* kind) {
  throw ArithmeticFault(std::move(cause), kind);
}

void diameterFault(double diameter, const char* consequence, const char* kind) {
  raiseFault("diameter " + numberText(diameter) + " " + consequence, kind);
}

void tooLargeFault(const char* quantity) {
  raiseFault(std::string("the ") + quantity + " is too large", kTooLarge);
}

}  // namespace culverts
