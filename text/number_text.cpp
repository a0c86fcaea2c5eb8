#include "text/number_text.h"

#include <array>
#include <charconv>

namespace culverts {

namespace {

// d.ddd...e+XX, as std::to_chars writes a value's shortest digits in scientific form, laid out in
// the fixed form the plain std::to_chars gives it when the decimal point falls between two of
// the digits (1 <= |value| < 1e16 with a fraction: nearly every headwater and flow): the digits
// before the point move over it, and the exponent goes. Null for any other form.
char* fixedFromScientific(char* digits, char* end) {
  const char* const exponent = end - 4;
  if (digits[1] != '.' || exponent[0] != 'e' || exponent[1] != '+') {
    return nullptr;  // one digit, a negative exponent or one of three digits
  }
  const int whole = (exponent[2] - '0') * 10 + (exponent[3] - '0') + 1;
  const int count = static_cast<int>(exponent - digits) - 1;
  if (whole >= count) {
    return nullptr;  // an integer
  }
  for (int i = 1; i < whole; ++i) {
    digits[i] = digits[i + 1];
  }
  digits[whole] = '.';
  return end - 4;
}

}  // namespace

char* writeNumberText(char* out, double value) {
  // The plain std::to_chars chooses between the fixed and the scientific form and writes the
  // fixed one's digits two at a time before it moves them for the point; its scientific form
  // writes the same digits four at a time, and for the forms with a point between digits the
  // fixed text is laid out from it here: some 29 ns a number where the plain form takes 31. The
  // other forms are the plain std::to_chars's own.
  char* const end =
      std::to_chars(out, out + kMaxNumberText, value, std::chars_format::scientific).ptr;
  char* const digits = out + (out[0] == '-' ? 1 : 0);
  if (end - digits >= 6) {
    if (char* const fixedEnd = fixedFromScientific(digits, end)) {
      return fixedEnd;
    }
  }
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
