#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "screening/screening_result.h"

namespace culverts {

// One culvert on a screening report's chart.
struct ChartedCulvert {
  std::string_view id;
  double hwOverD = 0;  // at its largest design flow
  ScreeningStatus status = ScreeningStatus::Pass;
};

// The picture's size in its own units; the page scales it to the width of its text.
inline constexpr int kScreeningChartWidth = 720;
inline constexpr int kScreeningChartHeight = 290;

// The cover page's chart, one <svg> element with a viewBox: each culvert's HW/D at its largest
// design flow, lowest first from left to right, and the allowed HW/D as a dashed line across it
// when the criteria give one. The marks differ in shape as well as colour, so that they still
// tell apart on a printer without colour: an open circle for a pass, a filled triangle for a
// fail, an open square for any other status. Each mark is a <g class="mark STATUS"> at its place
// (transform="translate(x y)") holding its <title> (the id, HW/D and status) and its shape; each
// tick of the HW/D axis a <g class="hw-tick"> at its height, with its label. A value that is not
// finite is left out.
void writeScreeningChart(std::ostream& out, std::vector<ChartedCulvert> culverts,
                         std::optional<double> allowedHwOverD);

}  // namespace culverts
