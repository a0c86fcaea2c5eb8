#pragma once

#include "console/console.h"
#include "hydraulics/culvert_input.h"

namespace culverts {

// Writes the results headings, then rates the culvert at each headwater of its range and writes
// each row as soon as it is computed, so the rows before a fault stay on the screen. At most the
// sixteen rows 5 to 20 are written.
void rateCulvert(Console& console, const CulvertInput& input);

}  // namespace culverts
