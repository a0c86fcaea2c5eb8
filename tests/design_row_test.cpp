#include "hydraulics/design_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "exact_double.h"
#include "hydraulics/fault.h"
#include "tests/support/level_culvert.h"

namespace culverts {
namespace {

using testing_support::kLevelCulvert;

using testing_support::sameBits;

// A design row against a road, with HW/D and the freeboard worked out as
// (HW - INV ELEV IN) / D and road - HW from the design headwater.
struct RowCase {
  const char* name;
  CulvertInput input;
  double flow;
  std::optional<double> road;
  double headwater;
  double hwOverD;
  std::optional<double> freeboard;
  bool overtops;
  bool inletUnsubmerged;
};

void PrintTo(const RowCase& c, std::ostream* out) {
  *out << c.name;
}

class DesignRows : public ::testing::TestWithParam<RowCase> {};

// Gives HW/D, the freeboard and the notes, to the bit.
TEST_P(DesignRows, Exact) {
  const RowCase& c = GetParam();
  const DesignRow row = deriveDesignRow(c.input, derivePipeSection(c.input), c.flow, c.road);
  EXPECT_TRUE(sameBits(row.flow, c.flow));
  EXPECT_TRUE(sameBits(row.headwaters.headwater, c.headwater));
  EXPECT_TRUE(sameBits(row.hwOverD, c.hwOverD));
  ASSERT_EQ(row.freeboard.has_value(), c.freeboard.has_value());
  if (c.freeboard) {
    EXPECT_TRUE(sameBits(*row.freeboard, *c.freeboard));
  }
  EXPECT_EQ(row.overtops, c.overtops);
  EXPECT_EQ(row.inletUnsubmerged, c.inletUnsubmerged);
}

// The flow the level culvert's rating gives at 104, which needs exactly 104 ft again.
constexpr double kRated104 = 0x1.64f26674519cap+5;
constexpr double kHw180 = 0x1.02f09e58f4799p+7;  // 129.47, the headwater of 180 cfs

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignRows,
    ::testing::Values(
        RowCase{"NoRoad", kLevelCulvert, kRated104, std::nullopt, 104, 0x1.5555555555555p+0,
                std::nullopt, false, false},
        RowCase{"BelowRoad", kLevelCulvert, kRated104, 105, 104, 0x1.5555555555555p+0, 1.0, false,
                false},
        // Level with the road is not over it.
        RowCase{"AtRoad", kLevelCulvert, kRated104, 104, 104, 0x1.5555555555555p+0, 0.0, false,
                false},
        RowCase{"OverRoad", kLevelCulvert, kRated104, 103.5, 104, 0x1.5555555555555p+0, -0.5, true,
                false},
        RowCase{"Flood", kLevelCulvert, 180, 130, kHw180, 0x1.3a58a1da6d330p+3,
                0x1.0f61a70b86700p-1, false, false},
        RowCase{"FloodOverRoad", kLevelCulvert, 180, 120, kHw180, 0x1.3a58a1da6d330p+3,
                -0x1.2f09e58f47990p+3, true, false},
        // One cfs stands about one diameter above the inlet invert, below 1.2 diameters.
        RowCase{"Unsubmerged", kLevelCulvert, 1, std::nullopt, 0x1.9c0083ad878d7p+6,
                0x1.000af920a11ebp+0, std::nullopt, false, true}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// The inlet is unsubmerged below 1.2 diameters. 36 in with the inlet invert at 0, so that HW - INV
// ELEV IN is the headwater itself, and 1.2 x 3 ft = 3.5999999999999996.
TEST(DesignRows, InletUnsubmerged) {
  CulvertInput input = kLevelCulvert;
  input.invElevIn = 0;
  const PipeSection section = derivePipeSection(input);
  const double limit = 0x1.cccccccccccccp+1;
  EXPECT_TRUE(isInletUnsubmerged(input, section, std::nextafter(limit, 0.0)));
  EXPECT_FALSE(isInletUnsubmerged(input, section, limit));
  EXPECT_FALSE(isInletUnsubmerged(input, section, 3.6));
  // 103.6 - 100 is 3.5999999999999943 in doubles: below the limit.
  EXPECT_TRUE(isInletUnsubmerged(kLevelCulvert, section, 103.6));
}

// Faults when a figure is too large.
TEST(DesignRows, FigureTooLarge) {
  const double huge = std::numeric_limits<double>::max();
  CulvertInput high = kLevelCulvert;
  high.tailwaterElev = 1e308;
  CulvertInput deep = high;
  deep.invElevIn = -1e308;
  const struct {
    const char* name;
    CulvertInput input;
    std::optional<double> road;
    const char* report;
  } cases[] = {
      {"DepthAboveTheInvert", deep, std::nullopt,
       "arithmetic fault: the headwater above the inlet invert is too large (result too large "
       "for a double)"},
      {"Freeboard", high, -huge,
       "arithmetic fault: the freeboard to the road is too large (result too large for a double)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      deriveDesignRow(c.input, derivePipeSection(c.input), 50, c.road);
      ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
      EXPECT_STREQ(fault.what(), c.report);
    }
  }
}

}  // namespace
}  // namespace culverts
