#include "hydraulics/checked_math.h"

#include <utility>

namespace culverts {

void raiseFault(std::string cause, const char* kind) {
  throw ArithmeticFault(std::move(cause), kind);
}

}  // namespace culverts
