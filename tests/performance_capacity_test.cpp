#include "screening/performance_capacity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "hds5/barrel_culvert.h"
#include "hds5/inlet_type.h"
#include "hds5/performance.h"
#include "screening/performance_screening.h"

namespace culverts {
namespace {

using hds5::BarrelCulvert;
using hds5::findInletType;

BarrelCulvert squareEdgedPipe() {
  BarrelCulvert c;
  c.inlet = findInletType("concrete-square-headwall");
  c.diameterIn = 36;
  c.lengthFt = 110;
  c.manningN = 0.013;
  c.invOutFt = 340.7;
  c.invInFt = 341.25;
  c.tailwaterFt = 342.5;
  c.entranceLoss = 0.5;
  return c;
}

BarrelCulvert miteredPipe() {
  BarrelCulvert c;
  c.inlet = findInletType("cmp-mitered");
  c.diameterIn = 24;
  c.lengthFt = 75;
  c.manningN = 0.024;
  c.invOutFt = 18.5;
  c.invInFt = 20;
  c.tailwaterFt = 18;
  c.entranceLoss = 0.7;
  return c;
}

BarrelCulvert wingwallBox() {
  BarrelCulvert c;
  c.inlet = findInletType("box-wingwall-30-75");
  c.spanFt = 6;
  c.riseFt = 4;
  c.lengthFt = 90;
  c.manningN = 0.012;
  c.invOutFt = 9.1;
  c.invInFt = 10;
  c.tailwaterFt = 9.5;
  c.entranceLoss = 0.4;
  return c;
}

BarrelCulvert chamferedBox() {
  BarrelCulvert c;
  c.inlet = findInletType("box-headwall-chamfer");
  c.spanFt = 8;
  c.riseFt = 5;
  c.lengthFt = 120;
  c.manningN = 0.013;
  c.invOutFt = 198.8;
  c.invInFt = 200;
  c.tailwaterFt = 199.5;
  c.entranceLoss = 0.5;
  return c;
}

BarrelCulvert withRoad(BarrelCulvert culvert, double road) {
  culvert.roadElevFt = road;
  return culvert;
}

hds5::PerformanceTable tableOf(const BarrelCulvert& culvert, std::vector<double> flows) {
  return hds5::computePerformance(culvert, flows);
}

double headwaterAt(const BarrelCulvert& culvert, double flow) {
  const hds5::PerformanceTable table = tableOf(culvert, {flow});
  EXPECT_FALSE(table.fault);
  return table.rows.empty() ? NAN : table.rows.front().headwater;
}

// A road at the headwater of a flow worked out apart from this program gives that flow back: the
// headwaters are the published method's worked cases (tests/hds5_worked_cases.py, its roots by
// bisection to 1e-14), each in a band or control of its own.
TEST(Hds5Capacity, WorkedFlowsBack) {
  const struct {
    const char* name;
    BarrelCulvert culvert;
    double headwater;
    double flow;
  } cases[] = {
      {"PipeTransition", squareEdgedPipe(), 344.9490197834982, 46},
      {"PipeOutletControl", miteredPipe(), 32.683801106440534, 40},
      {"BoxSubmerged", wingwallBox(), 22.85888888888889, 400},
      {"BoxUnsubmerged", wingwallBox(), 12.298463470457985, 60},
      {"Form2Transition", chamferedBox(), 206.31235534629602, 330},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BarrelCulvert culvert = withRoad(c.culvert, c.headwater);
    for (const std::vector<double>& flows :
         {std::vector<double>{}, {c.flow / 3}, {c.flow * 3}, {c.flow / 2, c.flow * 2}}) {
      const std::optional<double> capacity =
          performanceCapacity(tableOf(culvert, flows), std::nullopt);
      ASSERT_TRUE(capacity);
      EXPECT_NEAR(*capacity, c.flow, 1e-11 * c.flow);
    }
  }
}

// The root to 1e-12 of the flow: the headwater a part in 1e12 below the capacity is not above the
// level, and a part above is not below it (equal only where the elevation's rounding hides so
// small a change: just above the vanishing flow's headwater), for levels from there to five
// rises above the inlet; HW/D levels and roads, one barrel and three.
TEST(Hds5Capacity, ToAPartIn1e12) {
  BarrelCulvert threeBoxes = chamferedBox();
  threeBoxes.barrels = 3;
  for (const BarrelCulvert& culvert :
       {squareEdgedPipe(), miteredPipe(), wingwallBox(), chamferedBox(), threeBoxes}) {
    const hds5::BarrelSection section = hds5::deriveBarrelSection(culvert);
    const double vanishingHwOverD =
        (hds5::vanishingFlowHeadwater(culvert, section) - culvert.invInFt) / section.rise;
    for (double hwOverD = vanishingHwOverD + 1e-3; hwOverD < 5; hwOverD += 0.137) {
      SCOPED_TRACE(hwOverD);
      const std::optional<double> capacity =
          performanceCapacity(tableOf(culvert, {10, 100}), hwOverD);
      ASSERT_TRUE(capacity);
      const double level = culvert.invInFt + hwOverD * section.rise;
      EXPECT_LE(headwaterAt(culvert, *capacity * (1 - 1e-12)), level);
      EXPECT_GE(headwaterAt(culvert, *capacity * (1 + 1e-12)), level);
      // A road at the same level, searched for from no design flow, gives the same flow to
      // 1e-12 of it: near the vanishing flow the headwater's rounding leaves more than a few
      // units in the last place of a small flow.
      const std::optional<double> toRoad =
          performanceCapacity(tableOf(withRoad(culvert, level), {}), std::nullopt);
      ASSERT_TRUE(toRoad);
      EXPECT_NEAR(*toRoad, *capacity, 1e-12 * *capacity);
    }
  }
}

// Below a road that overtops at the design flows the barrels carry the capacity alone.
TEST(Hds5Capacity, RoadThatOvertops) {
  BarrelCulvert culvert = withRoad(squareEdgedPipe(), 344.9490197834982);
  culvert.roadLengthFt = 40;
  const hds5::PerformanceTable table = tableOf(culvert, {20, 60, 90});
  ASSERT_TRUE(table.rows.back().overtops);
  const std::optional<double> capacity = performanceCapacity(table, 2.5);  // 348.75 ft, above
  ASSERT_TRUE(capacity);
  EXPECT_NEAR(*capacity, 46, 1e-11 * 46);
}

TEST(Hds5Capacity, NoLevelOrNoFlow) {
  const BarrelCulvert pipe = squareEdgedPipe();
  // The tailwater, 342.5 ft, is the headwater as the flow vanishes.
  EXPECT_FALSE(performanceCapacity(tableOf(pipe, {25}), std::nullopt));
  EXPECT_EQ(performanceCapacity(tableOf(withRoad(pipe, 342.5), {25}), std::nullopt), 0.0);
  EXPECT_EQ(performanceCapacity(tableOf(withRoad(pipe, 342), {25}), std::nullopt), 0.0);
  EXPECT_EQ(performanceCapacity(tableOf(pipe, {25}), 0.25), 0.0);  // 342 ft
  EXPECT_EQ(performanceCapacity(tableOf(pipe, {25}), -1), 0.0);
  // The lower level counts: the road at 342 under an HW/D of 2 at 347.25.
  EXPECT_EQ(performanceCapacity(tableOf(withRoad(pipe, 342), {25}), 2), 0.0);
}

// A rated culvert screened: its capacity with its status, none with a fault.
TEST(Hds5Capacity, InTheScreening) {
  // At 46 cfs the worked headwater 344.949 ft is 1.233 rises above the inlet, 1.051 ft below
  // the road.
  const BarrelCulvert culvert = withRoad(squareEdgedPipe(), 346);
  const ScreeningResult result = screenPerformance(tableOf(culvert, {25, 46}), {1.2, 1.5, 8});
  EXPECT_EQ(statusName(result.status), "FAIL");
  EXPECT_EQ(joinedReasons(result),
            "hw/d 1.23 > 1.2 at 46 cfs;freeboard 1.05 ft < 1.5 ft at 46 cfs");
  ASSERT_TRUE(result.capacityCfs);
  EXPECT_EQ(result.capacityCfs, performanceCapacity(tableOf(culvert, {25, 46}), 1.2));
  EXPECT_LT(*result.capacityCfs, 46);  // 344.85 ft, 1.2 x 3 ft above the inlet, below the road

  const std::vector<double> huge{25, 1e300};
  const ScreeningResult faulted = screenPerformance(tableOf(culvert, huge), {1.2, 1.5, 8});
  EXPECT_EQ(statusName(faulted.status), "FAULT");
  EXPECT_FALSE(faulted.capacityCfs);
}

}  // namespace
}  // namespace culverts
