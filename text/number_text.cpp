#include "text/number_text.h"

#include <charconv>

namespace culverts {

char* writeNumberText(char* out, double value) {
  // The shortest round trip, in the standard library's own choice of fixed or exponent form.
  return std::to_chars(out, out + kMaxNumberText, value).ptr;
}

std::string numberText(double value) {
  if (value == 0) {
    return "0";  // no "-0" in a message
  }
  return std::string(NumberText(value).view());
}

}  // namespace culverts
