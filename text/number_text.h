#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace culverts {

// The most characters a number's text takes: "-2.2250738585072014e-308" and the like.
inline constexpr std::size_t kMaxNumberText = 24;

// Writes the shortest text that reads back as the same double, as std::to_chars(first, last,
// value) writes it, -0 included, at `out`, which has room for kMaxNumberText characters. Returns
// the end of the text.
char* writeNumberText(char* out, double value);

// The same text, held: the value a file holds is the double itself, every bit the screen rounds
// away.
class NumberText {
 public:
  explicit NumberText(double value)
      : size_(static_cast<std::size_t>(writeNumberText(text_.data(), value) - text_.data())) {}
  std::string_view view() const { return {text_.data(), size_}; }

 private:
  std::array<char, kMaxNumberText> text_{};
  std::size_t size_ = 0;
};

// The same text for a value quoted in a message, where a zero is "0" whatever its sign.
std::string numberText(double value);

// The value as std::to_chars writes it in that form and precision, any double at all.
std::string formattedNumberText(double value, std::chars_format format, int precision);

// The value in fixed form with `decimals` places, rounded to the nearest by its exact value as
// std::to_chars rounds; a zero has no sign. For coordinates and labels (the screen's own rounding,
// halves away from zero, is formatFixed).
std::string fixedNumberText(double value, int decimals);

// The value with `digits` significant digits, in fixed or exponent form, whichever std::to_chars
// finds shorter; a zero has no sign.
std::string significantNumberText(double value, int digits);

// A whole number, with no digit grouping whatever the locale.
std::string integerText(long long value);

}  // namespace culverts
