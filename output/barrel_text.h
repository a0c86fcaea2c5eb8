#pragma once

#include <string>

#include "hds5/barrel_culvert.h"

namespace culverts {

// The barrels and their section as every document of the published method names them: "36 in
// pipe", "2 barrels, 6 x 4 ft box", the sizes as given, to every digit.
std::string barrelsText(const hds5::BarrelCulvert& culvert);

}  // namespace culverts
