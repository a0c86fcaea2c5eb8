#pragma once

#include <ostream>
#include <string_view>

#include "hds5/performance.h"

namespace culverts {

// A culvert's performance table as plain text for a person at a terminal, in the style of a
// design block: a line with the id, the barrels and their section and the inlet type, one with the
// road;
// the column headings with their units and a rule; one line per flow (numbers to two places,
// rounded as the screen rounds; the barrels' and the road's flows only where the road has a
// length to flow over); a fault on a line of its own; the culvert's warnings on a line each; then
// an empty line. Every line fits 80 columns but for a number too wide for its column.
void writePerformanceBlock(std::ostream& out, std::string_view id,
                           const hds5::PerformanceTable& table);

}  // namespace culverts
