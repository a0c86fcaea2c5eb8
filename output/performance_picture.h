#pragma once

#include <ostream>
#include <string_view>

#include "hds5/performance.h"

namespace culverts {

// One culvert's performance curve by the published method as an <svg> element of
// kSvgPictureWidth x kSvgPictureHeight, placed top units down in the element that holds it, drawn
// with the rating curve's pieces: flow on x from 0, headwater elevation on y; the inlet-control
// and the outlet-control headwaters as a line each, in the order of the flows; each flow's
// controlling headwater as a point marked by its control (with a legend); the road, the inlet
// crown and the outlet crown as labelled lines; the title with the id, the barrels, their section
// and the inlet type. A fault shows as a note under the flows worked out before it; a table with
// no rows as a picture that says so.
void writePerformancePicture(std::ostream& out, std::string_view id,
                             const hds5::PerformanceTable& table, long long top = 0);

// The same chart for the html report's printed page, as writePagePicture draws the rating curve's:
// kSvgPictureWidth x kPagePictureHeight, in the page's font, without the heading and the fault
// (which the page shows), and a strip of kPageEmptyPictureHeight for a table with no rows.
void writePerformancePagePicture(std::ostream& out, std::string_view id,
                                 const hds5::PerformanceTable& table);

}  // namespace culverts
