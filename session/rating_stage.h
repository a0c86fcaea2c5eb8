#pragma once

#include "hydraulics/culvert_input.h"
#include "hydraulics/culvert_rating.h"
#include "screen/console.h"

namespace culverts {

// Writes the results headings, rates the culvert and writes the rows of its table on rows 5 to 20.
// A fault of the rating is thrown after the rows rated before it are written, so they stay on the
// screen under its report.
void rateCulvert(Console& console, const CulvertInput& input);

// The same without the throw: the table written on the screen, and returned, fault and all.
CulvertRating showRating(Console& console, const CulvertInput& input);

}  // namespace culverts
