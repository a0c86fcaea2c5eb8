#include "text/number_text.h"

#include <array>
#include <charconv>

namespace culverts {

char* writeNumberText(char* out, double value) {
  // The shortest round trip, in the standard library's own choice of fixed or exponent form.
  return std::to_chars(out, out + kMaxNumberText, value).ptr;
}

std::string formattedNumberText(double value, std::chars_format format, int precision) {
  // Fixed form of the largest double has 309 digits before the point.
  std::array<char, 400> text{};
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
  return std::string(text.data(), result.ptr);
}

std::string fixedNumberText(double value, int decimals) {
  // +0 for -0: no "-0.00".
  return formattedNumberText(value == 0 ? 0 : value, std::chars_format::fixed, decimals);
}

std::string significantNumberText(double value, int digits) {
  return formattedNumberText(value == 0 ? 0 : value, std::chars_format::general, digits);
}

std::string integerText(long long value) {
  std::array<char, 24> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

std::string numberText(double value) {
  if (value == 0) {
    return "0";  // no "-0" in a message
  }
  return std::string(NumberText(value).view());
}

}  // namespace culverts
