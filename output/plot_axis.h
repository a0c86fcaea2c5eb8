#pragma once

#include <string>

namespace culverts {

// One axis of a chart: the values at its two ends and its ticks, at round numbers (1, 2 or 5
// times a power of ten apart) wherever doubles allow.
struct PlotAxis {
  double low = 0;     // the value at the start of the axis
  double high = 1;    // the value at its end, always above low
  double step = 1;    // between two ticks
  int intervals = 1;  // the ticks are low + i x step, for i from 0 to intervals

  double tick(int i) const;
  // Where a value lies from start (low) to end (high), in picture units. Always finite: a value
  // off the axis is held a little beyond its ends.
  double position(double value, double start, double end) const;
  // A tick's label, with as many decimals as the step needs and no more.
  std::string tickLabel(double value) const;
};

// An axis that takes in every value from least to most (finite, least <= most), with about six
// intervals. A single value gets an axis around it.
PlotAxis makePlotAxis(double least, double most);

}  // namespace culverts
