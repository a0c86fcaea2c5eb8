#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "hydraulics/culvert_rating.h"

namespace culverts {

// A design flow and the headwater it needs, marked on the rating curve.
struct DesignPoint {
  double flow = 0;       // cfs
  double headwater = 0;  // ft
};

// What a design table adds to a culvert's picture: its flows, and the road when one is given.
struct DesignMarks {
  std::vector<DesignPoint> points;
  std::optional<double> roadElev;  // ft
};

// The size of one culvert's picture, in SVG user units (CSS pixels).
inline constexpr int kSvgPictureWidth = 720;
inline constexpr int kSvgPictureHeight = 500;
// The height of the report's picture, as wide as the svg format's: at the width of a printed
// page's text (186 mm on A4, 191.9 mm on US Letter) it is 92 mm tall (95 mm), its 11-unit text
// 8 pt, and it leaves a culvert's tables the rest of the page.
inline constexpr int kPagePictureHeight = 356;
// The height of the report's picture of a culvert with no rated row.
inline constexpr int kPageEmptyPictureHeight = 72;

// Where the chart's frame lies across either picture, in its units: the first flow tick stands at
// its left, the last at its right.
inline constexpr double kSvgPlotLeft = 86;
inline constexpr double kSvgPlotRight = 548;

// Writes one culvert's rating curve as an <svg> element of kSvgPictureWidth x kSvgPictureHeight,
// placed top units down in the element that holds it (0 alone, or inline in an HTML page): flow
// on x, headwater elevation on y, the rated points joined (inlet and outlet control marked apart,
// with a legend), the inlet crown, outlet crown and tailwater as labelled lines, the title with
// the id, diameter and length, and the design marks if any. A fault shows as a note under the
// rows rated before it; a table with no rows as a picture that says so.
void writeSvgPicture(std::ostream& out, std::string_view id, const CulvertRating& rating,
                     const DesignMarks& marks = {}, long long top = 0);

// The same chart for the html report's printed page, as an <svg> element of kSvgPictureWidth x
// kPagePictureHeight that the page scales to the width of its text. What the page already shows
// is left to it (the heading, and a fault, which it reports under the table), its text is in the
// page's font, and none of it is turned: the elevation axis's title stands over its ticks, and
// each design point is named by its flow beside its mark, not up its line. A table with no rows
// is a strip of kPageEmptyPictureHeight that says so.
void writePagePicture(std::ostream& out, std::string_view id, const CulvertRating& rating,
                      const DesignMarks& marks = {});

}  // namespace culverts
