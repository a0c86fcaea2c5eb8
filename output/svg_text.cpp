/*
 * Turns coordinates, label values and long notes into text that fits a picture, keeping no state
 * between calls.
 */
#include "output/svg_text.h"

#include <algorithm>
#include <cmath>

#include "text/number_text.h"

namespace culverts {

namespace {

// Beyond this a coordinate is far outside any picture: held here, it still draws the same.
constexpr double kFarthestUnits = 1e7;

}  // namespace

std::ostream& operator<<(std::ostream& out, SvgUnits units) {
  // Tested before the clamp, which would hold an infinity at the limit instead of giving 0.
  double value = std::isfinite(units.value) ? units.value : 0;
  value = std::clamp(value, -kFarthestUnits, kFarthestUnits);
  return out << fixedNumberText(value, 2);
}

std::string labelNumber(double value) {
  return std::abs(value) < 1e9 ? fixedNumberText(value, 2) : significantNumberText(value, 6);
}

std::vector<std::string> wrapText(std::string_view text, std::size_t columns, std::size_t lines) {
  std::vector<std::string> wrapped;
  while (!text.empty() && wrapped.size() < lines) {
    std::size_t cut = text.size();
    if (cut > columns) {
      // The search includes index `columns`, so a line can be exactly full: at 5 columns "abcde
      // fg" gives "abcde" and "fg". A space at 0 would give an empty line, so it is passed over.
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
    // Makes room for the dots: at 88 columns the line keeps at most 85 characters. The inner min
    // stops the unsigned subtraction wrapping below 3 columns; the outer one stops a short line
    // being padded.
    last.resize(std::min(last.size(), columns - std::min<std::size_t>(columns, 3)));
    last += "...";
  }
  return wrapped;
}

}  // namespace culverts
