#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hydraulics/culvert_input.h"
#include "hydraulics/culvert_tables.h"
#include "tests/support/level_culvert.h"

namespace culverts {
namespace {

using testing_support::kLevelCulvert;
using testing_support::levelCulvertWith;

// The faults that count, by their reports: with a design table its own alone, whatever the rating
// beside it did; without one, the rating's.
TEST(CountedFault, WhatCounts) {
  const char* const kBelowCrown =
      "arithmetic fault: headwater 102 is below the outlet crown 103 (square root of a negative "
      "number)";
  const char* const kNoSection =
      "arithmetic fault: diameter 0 gives no pipe section (division by zero)";
  const char* const kNoInletFlow =
      "arithmetic fault: the inlet passes no flow: INLET CONTROL COEFF is 0 (division by zero)";
  CulvertInput downAndNoInlet = levelCulvertWith(&CulvertInput::elevIncrement, -1);
  downAndNoInlet.inletControlCoeff = 0;
  const std::vector<double> flows{50, 100};
  const struct {
    const char* name;
    CulvertInput input;
    bool design;
    std::string counted;  // the report of the fault that counts, or empty
  } cases[] = {
      {"RatingWhole", kLevelCulvert, false, ""},
      {"RatingFaulted", levelCulvertWith(&CulvertInput::elevIncrement, -1), false, kBelowCrown},
      // A step down faults the rating below the outlet crown; the design rows are whole.
      {"RatingFaultedBesideDesign", levelCulvertWith(&CulvertInput::elevIncrement, -1), true, ""},
      {"BothFromTheSection", levelCulvertWith(&CulvertInput::diameter, 0), true, kNoSection},
      {"DesignFaulted", levelCulvertWith(&CulvertInput::inletControlCoeff, 0), true, kNoInletFlow},
      {"BothApart", downAndNoInlet, true, kNoInletFlow},
      {"BothApartNoDesign", downAndNoInlet, false, kBelowCrown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<DesignRequest> design;
    if (c.design) {
      design = DesignRequest{flows, std::nullopt};
    }
    const CulvertTables tables = computeTables(c.input, design);
    const ArithmeticFault* fault = countedFault(tables);
    EXPECT_EQ(fault ? std::string(fault->what()) : std::string(), c.counted) << c.name;
  }
}

}  // namespace
}  // namespace culverts
