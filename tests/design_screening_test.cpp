#include "screening/design_screening.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exact_double.h"
#include "hydraulics/culvert_tables.h"
#include "tests/support/level_culvert.h"

namespace culverts {
namespace {

using testing_support::kLevelCulvert;
using testing_support::levelCulvertWith;
using testing_support::sameBits;

// The level culvert's design figures, worked out step by step in IEEE doubles by a python3
// script (run once) from the orifice method's equations, the same one that reproduces the
// design-table tests' 180 cfs headwater 0x1.02f09e58f4799p+7 and the 44.618 cfs of 104 ft:
//   60 cfs:  HW 104.808 (OC), HW/D 1.6028
//   120 cfs: HW 113.931 (IC), HW/D 4.6437
//   180 cfs: HW 129.470 (IC), HW/D 9.8233 (below), freeboard to a road at 130 ft 0.53004
constexpr double kHw180 = 0x1.02f09e58f4799p+7;
constexpr double kHwOverD180 = 0x1.3a58a1da6d330p+3;        // 9.823319365133642
constexpr double kJustBelowHwOverD = 0x1.3a58a1da6d32fp+3;  // 9.82331936513364, the next below
constexpr double kFreeboard180 = 0x1.0f61a70b86700p-1;      // to a road at 130: 0.5300419045990736
constexpr double kJustAboveFreeboard = 0x1.0f61a70b86701p-1;  // 0.5300419045990737
const std::vector<double> kFlows{60, 120, 180};

// The capacity: the rated flow at the lower of the road and 100 + X x 3 ft, by the same script
// (the flow of its rating at that headwater).
constexpr double kCapacityAt130 = 0x1.6b6522db0ef50p+7;  // 181.698
constexpr double kCapacityAtHwOverD180 =
    0x1.67fffffffffffp+7;                                  // 100 + 9.8233 x 3: 179.99999999999997
constexpr double kCapacityAt129_4 = 0x1.678cac5335a32p+7;  // X 9.8: 179.775
constexpr double kCapacityAt104_5 = 0x1.b52b3a1db9e64p+5;  // X 1.5: 54.646
constexpr double kCapacityAt125 = 0x1.49fb71f9e74a0p+7;    // 164.991

struct ScreenCase {
  const char* name;
  CulvertInput input;
  std::vector<double> flows;
  std::optional<double> road;
  ScreeningCriteria criteria;
  ScreeningStatus status;
  std::string reasons;  // joined with ";"
  std::optional<double> capacity;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class Screened : public ::testing::TestWithParam<ScreenCase> {};

// Status, reasons and capacity.
TEST_P(Screened, As) {
  const ScreenCase& c = GetParam();
  const CulvertTables tables = computeTables(c.input, DesignRequest{c.flows, c.road});
  const ScreeningResult result = screenDesign(tables, c.criteria);
  EXPECT_EQ(statusName(result.status), statusName(c.status));
  EXPECT_EQ(joinedReasons(result), c.reasons);
  ASSERT_EQ(result.capacityCfs.has_value(), c.capacity.has_value());
  if (c.capacity) {
    EXPECT_TRUE(sameBits(*result.capacityCfs, *c.capacity));
  }
}

ScreeningCriteria hwOverD(double most) {
  return {most, std::nullopt, std::nullopt};
}
ScreeningCriteria freeboard(double least) {
  return {std::nullopt, least, std::nullopt};
}

const double kHugeFlow = 1e200;
const char* const kHugeFlowFault =
    "arithmetic fault: the inlet-control headwater is too large at 1e+200 cfs";

INSTANTIATE_TEST_SUITE_P(
    Orifice, Screened,
    ::testing::Values(
        ScreenCase{"HwOverDMet", kLevelCulvert, kFlows, std::nullopt, hwOverD(10),
                   ScreeningStatus::Pass, "", kCapacityAt130},
        ScreenCase{"HwOverDOnBound", kLevelCulvert, kFlows, std::nullopt, hwOverD(kHwOverD180),
                   ScreeningStatus::Pass, "", kCapacityAtHwOverD180},
        // One double beyond: the value takes the digits at which it reads above the bound (9.82,
        // 9.823 and 9.8233 read below it).
        ScreenCase{"HwOverDJustOver", kLevelCulvert, kFlows, std::nullopt,
                   hwOverD(kJustBelowHwOverD), ScreeningStatus::Fail,
                   "hw/d 9.82332 > 9.82331936513364 at 180 cfs", kCapacityAtHwOverD180},
        ScreenCase{"HwOverDOver", kLevelCulvert, kFlows, std::nullopt, hwOverD(9.8),
                   ScreeningStatus::Fail, "hw/d 9.82 > 9.8 at 180 cfs", kCapacityAt129_4},
        // Every flow fails; the reason is the worst, whatever the order of the flows.
        ScreenCase{"HwOverDWorstFlow",
                   kLevelCulvert,
                   {120, 180, 60},
                   std::nullopt,
                   hwOverD(1.5),
                   ScreeningStatus::Fail,
                   "hw/d 9.82 > 1.5 at 180 cfs",
                   kCapacityAt104_5},
        // An HW/D of 1 stands at the outlet crown, where the rating passes no flow yet.
        ScreenCase{"HwOverDAtCrown", kLevelCulvert, kFlows, std::nullopt, hwOverD(1),
                   ScreeningStatus::Fail, "hw/d 9.82 > 1 at 180 cfs", 0.0},
        ScreenCase{"FreeboardMet", kLevelCulvert, kFlows, 130, freeboard(0.5),
                   ScreeningStatus::Pass, "", kCapacityAt130},
        ScreenCase{"FreeboardOnBound", kLevelCulvert, kFlows, 130, freeboard(kFreeboard180),
                   ScreeningStatus::Pass, "", kCapacityAt130},
        // 0.53 reads below the bound already.
        ScreenCase{"FreeboardOneUlp", kLevelCulvert, kFlows, 130, freeboard(kJustAboveFreeboard),
                   ScreeningStatus::Fail, "freeboard 0.53 ft < 0.5300419045990737 ft at 180 cfs",
                   kCapacityAt130},
        ScreenCase{"FreeboardShort", kLevelCulvert, kFlows, 130, freeboard(1),
                   ScreeningStatus::Fail, "freeboard 0.53 ft < 1 ft at 180 cfs", kCapacityAt130},
        ScreenCase{"RoadOvertopped", kLevelCulvert, kFlows, 125, freeboard(0),
                   ScreeningStatus::Fail, "freeboard -4.47 ft < 0 ft at 180 cfs", kCapacityAt125},
        ScreenCase{"FreeboardNoRoad", kLevelCulvert, kFlows, std::nullopt, freeboard(1),
                   ScreeningStatus::Unknown, "freeboard unknown: no road", std::nullopt},
        ScreenCase{"BothFail",
                   kLevelCulvert,
                   kFlows,
                   130,
                   {1.5, 1.0, std::nullopt},
                   ScreeningStatus::Fail,
                   "hw/d 9.82 > 1.5 at 180 cfs;freeboard 0.53 ft < 1 ft at 180 cfs",
                   kCapacityAt104_5},
        // A known failure is not hidden by a criterion that cannot be checked.
        ScreenCase{"FailAndUnknown",
                   kLevelCulvert,
                   kFlows,
                   std::nullopt,
                   {1.5, 1.0, std::nullopt},
                   ScreeningStatus::Fail,
                   "hw/d 9.82 > 1.5 at 180 cfs;freeboard unknown: no road",
                   kCapacityAt104_5},
        ScreenCase{"PassAndUnknown",
                   kLevelCulvert,
                   kFlows,
                   std::nullopt,
                   {10, 1.0, std::nullopt},
                   ScreeningStatus::Unknown,
                   "freeboard unknown: no road",
                   kCapacityAt130},
        ScreenCase{"OrificeVelocity",
                   kLevelCulvert,
                   kFlows,
                   130,
                   {std::nullopt, std::nullopt, 10},
                   ScreeningStatus::Unknown,
                   "outlet velocity unknown: the orifice method gives none",
                   kCapacityAt130},
        ScreenCase{
            "Rated", kLevelCulvert, kFlows, 130, {}, ScreeningStatus::Rated, "", kCapacityAt130},
        ScreenCase{"RatedNoRoad",
                   kLevelCulvert,
                   kFlows,
                   std::nullopt,
                   {},
                   ScreeningStatus::Rated,
                   "",
                   std::nullopt},
        ScreenCase{"NoDesignFlow",
                   kLevelCulvert,
                   {},
                   130,
                   {1.5, 1.0, std::nullopt},
                   ScreeningStatus::Unknown,
                   "hw/d unknown: no design flow;freeboard unknown: no design flow",
                   kCapacityAt104_5},
        // The fault, then what failed at the flows before it; no figures and no capacity.
        ScreenCase{"FailThenFault",
                   kLevelCulvert,
                   {180, kHugeFlow},
                   130,
                   hwOverD(1.5),
                   ScreeningStatus::Fault,
                   std::string(kHugeFlowFault) + ";hw/d 9.82 > 1.5 at 180 cfs",
                   std::nullopt},
        ScreenCase{"FaultNoCriteria",
                   kLevelCulvert,
                   {kHugeFlow},
                   std::nullopt,
                   {},
                   ScreeningStatus::Fault,
                   kHugeFlowFault,
                   std::nullopt},
        ScreenCase{"SectionFault", levelCulvertWith(&CulvertInput::diameter, 0), kFlows, 130,
                   hwOverD(1.5), ScreeningStatus::Fault,
                   "arithmetic fault: diameter 0 gives no pipe section", std::nullopt},
        // A step down faults the rating below the outlet crown; the design rows are whole.
        ScreenCase{"RatingFaultAlone", levelCulvertWith(&CulvertInput::elevIncrement, -1), kFlows,
                   std::nullopt, hwOverD(10), ScreeningStatus::Pass, "", kCapacityAt130}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// The figures at the largest design flow, whatever the order of the flows.
TEST(OrificeScreen, AtLargestFlow) {
  for (const std::vector<double>& flows : {kFlows, std::vector<double>{180, 60, 120}}) {
    const CulvertTables tables = computeTables(kLevelCulvert, DesignRequest{flows, 130});
    const ScreeningResult result = screenDesign(tables, hwOverD(1.5));
    ASSERT_TRUE(result.largestFlow);
    const ScreenedValues& at = *result.largestFlow;
    EXPECT_EQ(at.flow, 180);
    EXPECT_EQ(at.control, FlowControl::Inlet);
    EXPECT_TRUE(sameBits(at.headwaterFt, kHw180));
    EXPECT_TRUE(sameBits(at.hwOverD, kHwOverD180));
    ASSERT_TRUE(at.freeboardFt);
    EXPECT_TRUE(sameBits(*at.freeboardFt, kFreeboard180));
    EXPECT_FALSE(at.outletVelocityFps);
  }
}

// Without a design table the rating's fault counts, as everywhere.
TEST(OrificeScreen, NoDesignTable) {
  const ScreeningResult rated = screenDesign(computeTables(kLevelCulvert), hwOverD(1.5));
  EXPECT_EQ(rated.status, ScreeningStatus::Unknown);
  EXPECT_EQ(joinedReasons(rated), "hw/d unknown: no design flow");
  EXPECT_FALSE(rated.largestFlow);
  EXPECT_FALSE(rated.capacityCfs);
  const ScreeningResult faulted = screenDesign(
      computeTables(levelCulvertWith(&CulvertInput::elevIncrement, -1)), ScreeningCriteria{});
  EXPECT_EQ(faulted.status, ScreeningStatus::Fault);
  EXPECT_EQ(joinedReasons(faulted),
            "arithmetic fault: headwater 102 is below the outlet crown 103");
}

TEST(OrificeScreen, Skipped) {
  const ScreeningResult skipped = skippedScreening("line 4: manning_n: \"0,013\" is not a number");
  EXPECT_EQ(statusName(skipped.status), "SKIPPED");
  EXPECT_EQ(joinedReasons(skipped), "line 4: manning_n: \"0,013\" is not a number");
  EXPECT_FALSE(skipped.largestFlow);
  EXPECT_FALSE(skipped.capacityCfs);
}

}  // namespace
}  // namespace culverts
