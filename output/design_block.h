#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/culvert_design.h"

namespace culverts {

// A culvert's design table as plain text for a person at a terminal, in the style of the results
// panel: a line with the id and the road, the column headings with their units, a rule, one line
// per design flow (numbers to two places, rounded as the screen rounds), a fault on a line of its
// own (wrapped to 80 columns), the culvert's warnings on a line each, then an empty line. Control
// characters of the id are written as \xNN.
void writeDesignBlock(std::ostream& out, std::string_view id, const CulvertDesign& design,
                      const std::vector<std::string>& warnings = {});

}  // namespace culverts
