#include "text/picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "text/number_text.h"

namespace culverts {

namespace {

// The widest overflowed number written in fixed form; longer ones take exponent form.
constexpr std::size_t kMaxOverflowWidth = 14;

// A double lies exactly halfway between two numbers of `decimals` places only when it is an odd
// multiple of 2^-(decimals + 1): such a half is (2k + 1) / (2 x 10^d), and a double, being a
// dyadic fraction, can only equal it when 5^d divides 2k + 1.
bool isHalfway(double value, int decimals) {
  const double scaled = std::ldexp(value, decimals + 1);
  return std::isfinite(scaled) && std::trunc(scaled) == scaled && std::fmod(scaled, 2.0) != 0;
}

// Adds one unit in the last place to a decimal text of digits and one point, carrying leftward.
void incrementLastDigit(std::string& digits, std::size_t firstDigit) {
  std::size_t at = digits.size();
  while (at > firstDigit) {
    --at;
    if (digits[at] == '.') {
      continue;
    }
    if (digits[at] != '9') {
      ++digits[at];
      return;
    }
    digits[at] = '0';
  }
  digits.insert(firstDigit, 1, '1');
}

bool allZero(std::string_view text) {
  return text.find_first_of("123456789") == text.npos;
}

struct Field {
  enum class Kind { Literal, Number, Text } kind = Kind::Literal;
  std::size_t width = 0;
  int decimals = 0;
};

std::size_t runLength(std::string_view text, char c) {
  return std::min(text.find_first_not_of(c), text.size());
}

Field scanField(std::string_view picture) {
  if (picture.front() == '\\') {
    return {Field::Kind::Text, runLength(picture, '\\'), 0};
  }
  const std::size_t intDigits = runLength(picture, '#');
  std::size_t width = intDigits;
  int decimals = 0;
  if (picture.substr(width, 2) == ".#") {
    decimals = static_cast<int>(runLength(picture.substr(width + 1), '#'));
    width += 1 + decimals;
  }
  if (width == 0) {
    return {Field::Kind::Literal, 1, 0};
  }
  return {Field::Kind::Number, width, decimals};
}

std::string numberField(double value, const Field& field) {
  std::string text = formatFixed(value, field.decimals);
  if (text.size() <= field.width) {
    return std::string(field.width - text.size(), ' ') + text;
  }
  text.insert(0, 1, '%');
  if (text.size() > kMaxOverflowWidth) {
    text = "%" + formattedNumberText(value, std::chars_format::scientific, field.decimals);
  }
  return text;
}

std::string textField(std::string_view text, const Field& field) {
  std::string filled(text.substr(0, field.width));
  filled.resize(field.width, ' ');
  return filled;
}

[[noreturn]] void mismatch(std::string_view picture, const char* problem) {
  throw PictureMismatch("picture \"" + std::string(picture) + "\" " + problem);
}

}  // namespace

std::string formatFixed(double value, int decimals) {
  std::string text;
  if (isHalfway(value, decimals)) {
    // One more place writes the half exactly; drop its 5 and round the magnitude up.
    text = formattedNumberText(value, std::chars_format::fixed, decimals + 1);
    text.pop_back();
    if (text.back() == '.') {
      text.pop_back();
    }
    incrementLastDigit(text, value < 0 ? 1 : 0);
  } else {
    text = formattedNumberText(value, std::chars_format::fixed, decimals);
  }
  if (text.front() == '-' && allZero(text)) {
    text.erase(0, 1);
  }
  return text;
}

std::string formatUsing(std::string_view picture, std::initializer_list<PictureItem> items) {
  std::string out;
  auto item = items.begin();
  for (std::size_t at = 0; at < picture.size();) {
    const Field field = scanField(picture.substr(at));
    if (field.kind != Field::Kind::Literal) {
      if (item == items.end()) {
        mismatch(picture, "has more fields than items");
      }
      const bool isNumber = std::holds_alternative<double>(*item);
      if (isNumber != (field.kind == Field::Kind::Number)) {
        mismatch(picture, "has a field of another kind than its item");
      }
      out += isNumber ? numberField(std::get<double>(*item), field)
                      : textField(std::get<std::string_view>(*item), field);
      ++item;
    } else {
      out += picture[at];
    }
    at += field.width;
  }
  if (item != items.end()) {
    mismatch(picture, "has fewer fields than items");
  }
  return out;
}

}  // namespace culverts
