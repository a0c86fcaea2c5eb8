#pragma once

#include "hydraulics/culvert_input.h"
#include "screen/console.h"

namespace culverts {

// Asks the nine values at their places on the left of the screen and returns them as typed. A
// step of exactly 0 becomes 1, and the screen is corrected to show the 1.
CulvertInput readCulvertInput(Console& console);

}  // namespace culverts
