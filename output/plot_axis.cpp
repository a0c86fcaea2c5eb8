#include "output/plot_axis.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "text/number_text.h"

namespace culverts {

namespace {

constexpr double kWantedIntervals = 6;
constexpr int kMostIntervals = 20;

// 1, 2 or 5 times a power of ten, the nearest above or near raw (> 0); 0 when raw is too small
// for a power of ten to be a normal double.
double roundStep(double raw) {
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double mantissa = raw / power;
  const double factor = mantissa < 1.5 ? 1 : mantissa < 3 ? 2 : mantissa < 7 ? 5 : 10;
  return factor * power;
}

// The two ends moved apart when they are one value: by 1, or by a millionth of the value where
// 1 would not move it. Within a millionth of the largest doubles there is room towards zero
// only: that side takes both moves, and the value is the axis's other end.
void widenSingleValue(double& least, double& most) {
  const double pad = std::max(1.0, std::abs(least) * 1e-6);
  const double low = least - pad;
  const double high = most + pad;
  if (!std::isfinite(low)) {
    most = high + pad;
  } else if (!std::isfinite(high)) {
    least = low - pad;
  } else {
    least = low;
    most = high;
  }
}

PlotAxis roundAxis(double least, double most) {
  // Halves first: the difference of two large doubles of opposite sign can overflow.
  const double step = roundStep((most / 2 - least / 2) / (kWantedIntervals / 2));
  PlotAxis axis;
  axis.step = step;
  axis.low = std::floor(least / step) * step;
  axis.high = std::ceil(most / step) * step;
  const double intervals = std::round((axis.high / step) - (axis.low / step));
  const bool usable = std::isfinite(step) && step > 0 && std::isfinite(axis.low) &&
                      std::isfinite(axis.high) && axis.low < axis.high && intervals >= 1 &&
                      intervals <= kMostIntervals;
  if (!usable) {
    // Doubles too large or too finely spaced for round ticks: the range itself, one interval.
    return PlotAxis{least, most, most - least, 1};
  }
  axis.intervals = static_cast<int>(intervals);
  return axis;
}

}  // namespace

double PlotAxis::tick(int i) const {
  // The ends exactly: with one interval over a range too wide for a double, step is infinite.
  if (i <= 0) {
    return low;
  }
  if (i >= intervals) {
    return high;
  }
  const double value = low + i * step;
  // i x step alone can overflow near the largest doubles, where the tick itself does not.
  return std::isfinite(value) ? value : 2 * (low / 2 + i * (step / 2));
}

double PlotAxis::position(double value, double start, double end) const {
  // The differences themselves wherever they are finite: halving first, which keeps the largest
  // doubles from overflowing, rounds away the spacing of the smallest (5e-324 / 2 is 0), and
  // with no overflow and no smallest doubles both give the same fraction to the bit.
  const double offset = value - low;
  const double length = high - low;
  double fraction = offset / length;
  if (!std::isfinite(offset) || !std::isfinite(length)) {
    fraction = (value / 2 - low / 2) / (high / 2 - low / 2);
  }
  if (!(fraction >= -1)) {  // NaN too
    fraction = -1;
  }
  fraction = std::min(fraction, 2.0);
  return start + fraction * (end - start);
}

std::string PlotAxis::tickLabel(double value) const {
  if (value == 0) {
    return "0";  // never "-0"
  }
  const double steps = std::floor(std::log10(step));
  const double largest = std::max(std::abs(low), std::abs(high));
  if (largest < 1e9 && steps >= -6) {
    return formattedNumberText(value, std::chars_format::fixed,
                               static_cast<int>(std::max(0.0, -steps)));
  }
  // Enough significant digits to tell two ticks apart, and never fewer than 3: a tick label must
  // not round to a value it is not, as an end 1.7e308 would to "2e+308".
  const double digits = std::floor(std::log10(largest)) - std::min(steps, 308.0) + 1;
  return formattedNumberText(value, std::chars_format::general,
                             static_cast<int>(std::clamp(digits, 3.0, 17.0)));
}

PlotAxis makePlotAxis(double least, double most) {
  if (!(least < most)) {
    widenSingleValue(least, most);
  }
  return roundAxis(least, most);
}

}  // namespace culverts
