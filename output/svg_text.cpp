#include "output/svg_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace culverts {

namespace {

// Beyond this a coordinate is far outside any picture: held here, it still draws the same.
constexpr double kFarthestUnits = 1e7;

}  // namespace

std::ostream& operator<<(std::ostream& out, SvgUnits units) {
  double value = std::isfinite(units.value) ? units.value : 0;
  value = std::clamp(value, -kFarthestUnits, kFarthestUnits);
  if (value == 0) {
    value = 0;  // no "-0.00"
  }
  std::array<char, 32> text{};
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
  return out.write(text.data(), result.ptr - text.data());
}

std::string integerText(long long value) {
  std::array<char, 24> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

std::string labelNumber(double value) {
  if (value == 0) {
    value = 0;
  }
  std::array<char, 32> text{};
  const bool readable = std::abs(value) < 1e9;
  const auto result = std::to_chars(
      text.data(), text.data() + text.size(), value,
      readable ? std::chars_format::fixed : std::chars_format::general, readable ? 2 : 6);
  return std::string(text.data(), result.ptr);
}

std::vector<std::string> wrapText(std::string_view text, std::size_t columns, std::size_t lines) {
  std::vector<std::string> wrapped;
  while (!text.empty() && wrapped.size() < lines) {
    std::size_t cut = text.size();
    if (cut > columns) {
      const std::size_t space = text.rfind(' ', columns);
      cut = space == std::string_view::npos || space == 0 ? columns : space;
    }
    wrapped.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') {
      text.remove_prefix(1);
    }
  }
  if (!text.empty() && !wrapped.empty()) {
    std::string& last = wrapped.back();
    last.resize(std::min(last.size(), columns - std::min<std::size_t>(columns, 3)));
    last += "...";
  }
  return wrapped;
}

}  // namespace culverts
