#pragma once

#include <string>
#include <vector>

#include "hydraulics/culvert_input.h"

namespace culverts::testing_support {

// The culvert most tests rate: a 36 in pipe 100 ft long, n 0.012, ent+exit 1.0, inlet 0.6, both
// inverts and the tailwater at 100 ft, a step of 1 ft. Level and with a free outlet, it rates
// from the outlet crown 103 to 118: outlet control up to 105, inlet control from 106.
inline const CulvertInput kLevelCulvert{36, 100, 0.012, 1.0, 0.6, 100, 100, 100, 1};

// The level culvert with one of its inputs changed.
inline CulvertInput levelCulvertWith(double CulvertInput::*field, double value) {
  CulvertInput input = kLevelCulvert;
  input.*field = value;
  return input;
}

// The same culvert as typed at the form.
inline const std::vector<std::string> kLevelCulvertEntries{"36",  "100", "0.012", "1.0", "0.6",
                                                           "100", "100", "100",   "1"};

}  // namespace culverts::testing_support
