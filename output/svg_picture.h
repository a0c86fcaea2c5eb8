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

// Writes one culvert's rating curve as an <svg> element of kSvgPictureWidth x kSvgPictureHeight,
// placed top units down in the element that holds it (0 alone, or inline in an HTML page): flow
// on x, headwater elevation on y, the rated points joined (inlet and outlet control marked apart,
// with a legend), the inlet crown, outlet crown and tailwater as labelled lines, the title with
// the id, diameter and length, and the design marks if any. A fault shows as a note under the
// rows rated before it; a table with no rows as a picture that says so.
void writeSvgPicture(std::ostream& out, std::string_view id, const CulvertRating& rating,
                     const DesignMarks& marks = {}, long long top = 0);

}  // namespace culverts
