/*
 * Checks computePerformance one culvert and one flow at a time against results obtained outside
 * the program. Two named tests compare familiar pipes with published readings to a loose
 * tolerance, then with the equations' own results to a set number of digits. A table of further
 * culverts, pasted in at full precision, is run through a single loop that compares nearly every
 * field of the row to about 1e-12. All of them reach the calculation through onlyRow, and the
 * comparison helpers return assertion results so that a failure prints both numbers. No state is
 * carried from one case to the next.
 */
#include "hds5/performance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace culverts::hds5 {
namespace {

constexpr FlowControl IC = FlowControl::Inlet;
constexpr FlowControl OC = FlowControl::Outlet;

// Runs a single flow and returns its row by value, so the row outlives the local table. The checks
// are EXPECT rather than ASSERT because a fatal gtest assertion cannot be used in a function that
// returns a value; execution therefore goes on after a failure.
PerformanceRow onlyRow(const BarrelCulvert& culvert, double flow) {
  const std::vector<double> flows{flow};
  const PerformanceTable table = computePerformance(culvert, flows);
  // The message dereferences the fault, which is sound because gtest evaluates the streamed part
  // only when the check fails, that is, when a fault is present.
  EXPECT_FALSE(table.fault) << table.fault->fault.what();
  EXPECT_EQ(table.rows.size(), 1u);
  // Calling front() on an empty vector is undefined, so a table without rows yields a default row:
  // the failure is already recorded, and the caller's own comparisons may then add to it.
  return table.rows.empty() ? PerformanceRow{} : table.rows.front();
}

// A 36 in concrete pipe with a square edge in a headwall, 110 ft at n 0.013, inverts 341.25 in and
// 340.70 out (S 0.005), ke 0.5, tailwater 342.50, 25 cfs.
BarrelCulvert squareEdgedPipe() {
  // Barrel count and road fields are left at their defaults. The expected results rest on one
  // barrel taking the whole 25 cfs and on no road.
  BarrelCulvert culvert;
  culvert.inlet = findInletType("concrete-square-headwall");
  // Inches, while every other length here is in feet: 36 in is the D = 3 ft of the hand
  // calculation.
  culvert.diameterIn = 36;
  culvert.lengthFt = 110;
  culvert.manningN = 0.013;
  culvert.invInFt = 341.25;
  culvert.invOutFt = 340.70;
  // An elevation, not a depth: the water stands 342.50 - 340.70 = 1.80 ft above the outlet invert,
  // below the 3 ft crown.
  culvert.tailwaterFt = 342.50;
  culvert.entranceLoss = 0.5;
  return culvert;
}

// An 18 in projecting corrugated metal pipe, 80 ft at n 0.024, inverts 104 in and 100 out
// (S 0.05), ke 0.5, tailwater 101.5, 12.4 cfs.
BarrelCulvert projectingMetalPipe() {
  BarrelCulvert culvert;
  culvert.inlet = findInletType("cmp-projecting");
  culvert.diameterIn = 18;
  culvert.lengthFt = 80;
  culvert.manningN = 0.024;
  culvert.invInFt = 104;
  culvert.invOutFt = 100;
  // Level with the crown, 1.5 ft above the outlet invert. That exceeds (1.33 + 1.5) / 2 = 1.415
  // ft, the mean of critical depth and diameter, so the tailwater is what the outlet headwater
  // builds on.
  culvert.tailwaterFt = 101.5;
  culvert.entranceLoss = 0.5;
  return culvert;
}

// Within what reading a nomograph or a rounded printout allows: 0.05 ft, or 1 %.
::testing::AssertionResult asPublished(double actual, double published, bool percent = false) {
  // The percentage is for values where 0.05 is too tight: a velocity of 8.205 misses the published
  // 8.14 by 0.065, but 1 % allows 0.0814.
  const double allowed = percent ? 0.01 * std::fabs(published) : 0.05;
  // Written as "within" rather than "beyond" so that a NaN, for which every comparison is false,
  // ends in the failure below. The other two helpers do the same.
  if (std::fabs(actual - published) <= allowed) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actual << " is not within " << allowed << " of " << published;
}

// The same to the digits given: within half a unit of the last.
::testing::AssertionResult toDigits(double actual, double worked, int decimals) {
  // The digit count has to be passed separately, since the literal 3.50 is the same double as 3.5.
  // With 2 decimals the allowance is 0.005, so 3.4953 reads as 3.50.
  const double half = 0.5 * std::pow(10.0, -decimals);
  if (std::fabs(actual - worked) <= half) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " does not read " << worked;
}

// Published: HWi 2.37 ft, dc 1.61 ft, HWo 2.20 ft, inlet control; worked to more digits from the
// equations: HWi 2.3751, HWo 2.201, dc 1.613. By hand: X = 25 / (7.0686 x 3^0.5) = 2.042, so
// unsubmerged; dc/D = 0.5376 gives Hc = 2.1227 ft and HWi = 3 (0.7076 + 0.0098 x 2.042^2 - 0.0025).
TEST(PerformanceWorked, SquareEdgedPipe) {
  const BarrelCulvert culvert = squareEdgedPipe();
  const PerformanceRow row = onlyRow(culvert, 25);
  // Rows hold headwater elevations, while the published figures are depths above the inlet invert,
  // so the invert is taken off before comparing.
  const double hwi = row.inletHeadwater - culvert.invInFt;
  // By hand: the 1.80 ft tailwater is less than (1.613 + 3) / 2 = 2.307 ft, so the latter is used;
  // with about 0.445 ft of losses, 340.70 + 2.307 + 0.445 - 341.25 gives about 2.20 ft.
  const double hwo = row.outletHeadwater - culvert.invInFt;
  EXPECT_TRUE(asPublished(hwi, 2.37));
  EXPECT_TRUE(asPublished(row.criticalDepth, 1.61));
  EXPECT_TRUE(asPublished(hwo, 2.20));
  EXPECT_TRUE(toDigits(hwi, 2.3751, 4));
  EXPECT_TRUE(toDigits(hwo, 2.201, 3));
  EXPECT_TRUE(toDigits(row.criticalDepth, 1.613, 3));
  EXPECT_EQ(row.control, IC);
  // Exact equality is meant: with no road to overtop, the headwater is the controlling one itself,
  // not a recomputed value.
  EXPECT_EQ(row.headwater, row.inletHeadwater);
  EXPECT_EQ(rowNotes(row), "unsubmerged");
}

// Published on a design printout: HWi 3.53 ft, HWo 2.43 ft, dc 1.33 ft, normal depth 1.21 ft,
// outlet velocity 8.14 ft/s, inlet control. The equations give 3.50, 2.41, 1.33, 1.20 and 8.20.
TEST(PerformanceWorked, ProjectingMetalPipe) {
  const BarrelCulvert culvert = projectingMetalPipe();
  const PerformanceRow row = onlyRow(culvert, 12.4);
  const double hwi = row.inletHeadwater - culvert.invInFt;
  const double hwo = row.outletHeadwater - culvert.invInFt;
  EXPECT_TRUE(asPublished(hwi, 3.53));
  EXPECT_TRUE(asPublished(hwo, 2.43));
  EXPECT_TRUE(asPublished(row.criticalDepth, 1.33));
  // Under inlet control the depth at the outlet is the normal depth, 1.20 ft, even though the
  // tailwater stands higher, at 1.5 ft.
  EXPECT_TRUE(asPublished(row.outletDepth, 1.21));
  EXPECT_TRUE(asPublished(row.outletVelocity, 8.14, true));
  EXPECT_TRUE(toDigits(hwi, 3.50, 2));
  EXPECT_TRUE(toDigits(hwo, 2.41, 2));
  EXPECT_TRUE(toDigits(row.criticalDepth, 1.33, 2));
  EXPECT_TRUE(toDigits(row.outletDepth, 1.20, 2));
  // A narrow pass: the full value is about 8.20495, so it is 0.00495 from 8.20 with 0.005 allowed.
  // A small change in a constant or in rounding can tip it.
  EXPECT_TRUE(toDigits(row.outletVelocity, 8.20, 2));
  EXPECT_EQ(row.control, IC);
  EXPECT_EQ(rowNotes(row), "submerged");
}

// A row as worked out apart from the program (the flows are totals, the headwaters elevations).
struct WorkedRow {
  // The table fills these fields by position, and most are doubles, so reordering them would still
  // compile while shifting the expected values. This one is the flow of all barrels together: 450
  // for the three boxes, 150 in each.
  double barrelFlow;
  // Zero unless the road is overtopped and its length is known. For the two pipes, 2.8 x 60 x
  // 0.5965^1.5 gives about 77.40, and the barrels keep the other 42.60 of 120.
  double roadFlow;
  // Both headwaters are taken at the flow left in the barrels, not at the total, when water
  // crosses the road.
  double inletHeadwater;
  double outletHeadwater;
  // Follows the higher of the two headwaters: 51.61 at the inlet against 51.39 at the outlet is
  // IC.
  FlowControl control;
  double headwater;
  // Limited to the height of the barrel: the 6 by 4 ft box at 400 cfs would otherwise come to
  // about 5.2 ft, and is given as 4.0.
  double criticalDepth;
  // Depends on the case: normal depth under inlet control on a falling slope, critical depth on a
  // level or rising one with low tailwater, and the full height when the tailwater is above the
  // crown, as in 83.5 against 79.4 + 3.
  double outletDepth;
  // One barrel's flow over the area at the outlet depth: 400 / (6 x 4) = 16.67, and for the three
  // boxes 150 / (6 x 1.8467) = 13.54.
  double outletVelocity;
  // Road elevation less headwater, empty when no road is given. It goes negative on overtopping:
  // 107 - 107.495 = -0.495.
  std::optional<double> freeboard;
  const char* notes;
};

struct WorkedCase {
  const char* name;
  // Designated initializers must follow the declaration order of BarrelCulvert, which puts the
  // outlet invert before the inlet's. Fields a case leaves out, such as a pipe's span and rise,
  // take their defaults.
  BarrelCulvert culvert;
  double flow;
  WorkedRow row;
};

// Worked out step by step by tests/hds5_worked_cases.py, run once, and pasted here as it printed
// them: the same equations apart from this program, the section by acos, each root by bisection to
// 1e-14.
const std::vector<WorkedCase> kWorkedCases = {
    {"pipe, form 1, unsubmerged",
     {.inlet = findInletType("bevel-45"),
      .diameterIn = 30.0,
      .lengthFt = 60.0,
      .manningN = 0.012,
      .invOutFt = 49.4,
      .invInFt = 50.0,
      .tailwaterFt = 49.0,
      .barrels = 1,
      .entranceLoss = 0.2,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     12.0,
     {12.0, 0.0, 51.6106879642443, 51.385729922055766, IC, 51.6106879642443, 1.1618578937403745,
      0.8875012236531297, 7.6874288576456, std::nullopt, "unsubmerged"}},
    {"pipe, form 1, transition",
     {.inlet = findInletType("concrete-square-headwall"),
      .diameterIn = 36.0,
      .lengthFt = 110.0,
      .manningN = 0.013,
      .invOutFt = 340.7,
      .invInFt = 341.25,
      .tailwaterFt = 342.5,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     46.0,
     {46.0, 0.0, 344.9490197834982, 344.8107779372867, IC, 344.9490197834982, 2.2092019820039575,
      2.39470656226909, 7.604004563764304, std::nullopt, "transition"}},
    {"pipe, form 1, submerged, mitered",
     {.inlet = findInletType("cmp-mitered"),
      .diameterIn = 24.0,
      .lengthFt = 75.0,
      .manningN = 0.024,
      .invOutFt = 18.5,
      .invInFt = 20.0,
      .tailwaterFt = 18.0,
      .barrels = 1,
      .entranceLoss = 0.7,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     40.0,
     {40.0, 0.0, 29.033873284224384, 32.683801106440534, OC, 32.683801106440534, 1.9519775043813397,
      1.9519775043813397, 12.812740592021582, std::nullopt, "submerged"}},
    {"box, form 1, unsubmerged",
     {.inlet = findInletType("box-wingwall-30-75"),
      .spanFt = 6.0,
      .riseFt = 4.0,
      .lengthFt = 90.0,
      .manningN = 0.012,
      .invOutFt = 9.1,
      .invInFt = 10.0,
      .tailwaterFt = 9.5,
      .barrels = 1,
      .entranceLoss = 0.4,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     60.0,
     {60.0, 0.0, 12.298463470457985, 11.993978473618979, IC, 12.298463470457985, 1.4589756469719901,
      0.985463377078478, 10.147510534228248, std::nullopt, "unsubmerged"}},
    {"box, form 1, submerged",
     {.inlet = findInletType("box-wingwall-30-75"),
      .spanFt = 6.0,
      .riseFt = 4.0,
      .lengthFt = 90.0,
      .manningN = 0.012,
      .invOutFt = 9.1,
      .invInFt = 10.0,
      .tailwaterFt = 9.5,
      .barrels = 1,
      .entranceLoss = 0.4,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     400.0,
     {400.0, 0.0, 22.85888888888889, 20.41069556146595, IC, 22.85888888888889, 4.0, 4.0,
      16.666666666666668, std::nullopt, "submerged"}},
    {"box, form 2, unsubmerged",
     {.inlet = findInletType("box-headwall-chamfer"),
      .spanFt = 8.0,
      .riseFt = 5.0,
      .lengthFt = 120.0,
      .manningN = 0.013,
      .invOutFt = 198.8,
      .invInFt = 200.0,
      .tailwaterFt = 199.5,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     150.0,
     {150.0, 0.0, 203.63537814909506, 202.8091789159844, IC, 203.63537814909506, 2.2184461478765076,
      1.5321015418556128, 12.238092246347353, std::nullopt, "unsubmerged"}},
    {"box, form 2, transition",
     {.inlet = findInletType("box-headwall-chamfer"),
      .spanFt = 8.0,
      .riseFt = 5.0,
      .lengthFt = 120.0,
      .manningN = 0.013,
      .invOutFt = 198.8,
      .invInFt = 200.0,
      .tailwaterFt = 199.5,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     330.0,
     {330.0, 0.0, 206.31235534629602, 205.11207937936143, IC, 206.31235534629602, 3.752586207716311,
      2.6461405601925225, 15.588741059544779, std::nullopt, "transition"}},
    {"box, form 2, submerged",
     {.inlet = findInletType("box-headwall-chamfer"),
      .spanFt = 8.0,
      .riseFt = 5.0,
      .lengthFt = 120.0,
      .manningN = 0.013,
      .invOutFt = 198.8,
      .invInFt = 200.0,
      .tailwaterFt = 199.5,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     500.0,
     {500.0, 0.0, 209.784375, 208.2191220494649, IC, 209.784375, 4.950336497904651,
      3.57840877829668, 17.465863704299863, std::nullopt, "submerged"}},
    {"three boxes",
     {.inlet = findInletType("box-headwall-chamfer"),
      .spanFt = 6.0,
      .riseFt = 4.0,
      .lengthFt = 100.0,
      .manningN = 0.012,
      .invOutFt = 29.0,
      .invInFt = 30.0,
      .tailwaterFt = 31.0,
      .barrels = 3,
      .entranceLoss = 0.5,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     450.0,
     {450.0, 0.0, 34.404860761472094, 33.45232643244389, IC, 34.404860761472094, 2.687456119597024,
      1.8466752753309734, 13.53784302739383, std::nullopt, "unsubmerged"}},
    {"negative slope, inlet control",
     {.inlet = findInletType("cmp-projecting"),
      .diameterIn = 48.0,
      .lengthFt = 40.0,
      .manningN = 0.012,
      .invOutFt = 100.2,
      .invInFt = 100.0,
      .tailwaterFt = 99.0,
      .barrels = 1,
      .entranceLoss = 0.2,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     120.0,
     {120.0, 0.0, 107.21275530987916, 105.78455631422034, IC, 107.21275530987916, 3.297712013602805,
      3.297712013602805, 10.827986685687769, std::nullopt, "submerged"}},
    {"negative slope, outlet control",
     {.inlet = findInletType("concrete-square-headwall"),
      .diameterIn = 48.0,
      .lengthFt = 200.0,
      .manningN = 0.013,
      .invOutFt = 101.0,
      .invInFt = 100.0,
      .tailwaterFt = 100.0,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     60.0,
     {60.0, 0.0, 103.53193205262333, 105.04477141614976, OC, 105.04477141614976, 2.33358693398619,
      2.33358693398619, 7.882995301321278, std::nullopt, "unsubmerged"}},
    {"tailwater above the crown",
     {.inlet = findInletType("concrete-square-headwall"),
      .diameterIn = 36.0,
      .lengthFt = 150.0,
      .manningN = 0.013,
      .invOutFt = 79.4,
      .invInFt = 80.0,
      .tailwaterFt = 83.5,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     30.0,
     {30.0, 0.0, 82.68249497208859, 84.2210140285742, OC, 84.2210140285742, 1.7741734422661963, 3.0,
      4.244131815783875, std::nullopt, "unsubmerged"}},
    {"level pipe, low flow: outlet approximate",
     {.inlet = findInletType("concrete-square-headwall"),
      .diameterIn = 36.0,
      .lengthFt = 100.0,
      .manningN = 0.012,
      .invOutFt = 100.0,
      .invInFt = 100.0,
      .tailwaterFt = 100.0,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = std::nullopt,
      .roadLengthFt = std::nullopt},
     5.0,
     {5.0, 0.0, 100.9519655572158, 101.86644301326587, OC, 101.86644301326587, 0.7000640495383239,
      0.7000640495383239, 3.988317344507792, std::nullopt, "unsubmerged;outlet-approximate"}},
    {"road below the headwater, no length",
     {.inlet = findInletType("cmp-projecting"),
      .diameterIn = 18.0,
      .lengthFt = 80.0,
      .manningN = 0.024,
      .invOutFt = 100.0,
      .invInFt = 104.0,
      .tailwaterFt = 101.5,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = 107.0,
      .roadLengthFt = std::nullopt},
     12.4,
     {12.4, 0.0, 107.49534991015689, 106.41268057719928, IC, 107.49534991015689, 1.3297144115391735,
      1.1964578196930002, 8.204952735481069, -0.49534991015688945, "submerged;overtops"}},
    {"road above the headwater",
     {.inlet = findInletType("cmp-projecting"),
      .diameterIn = 18.0,
      .lengthFt = 80.0,
      .manningN = 0.024,
      .invOutFt = 100.0,
      .invInFt = 104.0,
      .tailwaterFt = 101.5,
      .barrels = 1,
      .entranceLoss = 0.5,
      .roadElevFt = 108.0,
      .roadLengthFt = 40.0},
     12.4,
     {12.4, 0.0, 107.49534991015689, 106.41268057719928, IC, 107.49534991015689, 1.3297144115391735,
      1.1964578196930002, 8.204952735481069, 0.5046500898431105, "submerged"}},
    {"two pipes overtop",
     {.inlet = findInletType("cmp-projecting"),
      .diameterIn = 24.0,
      .lengthFt = 80.0,
      .manningN = 0.024,
      .invOutFt = 102.0,
      .invInFt = 104.0,
      .tailwaterFt = 102.5,
      .barrels = 2,
      .entranceLoss = 0.9,
      .roadElevFt = 107.0,
      .roadLengthFt = 60.0,
      .weirCoeff = 2.8},
     120.0,
     {42.59567555126567, 77.40432444873433, 107.59653687566758, 107.57934011757258, IC,
      107.59653687566768, 1.6517302291031726, 2.0, 6.779312318322526, -0.596536875667681,
      "submerged;overtops"}},
    {"box overtops, outlet control",
     {.inlet = findInletType("box-wingwall-30-75"),
      .spanFt = 5.0,
      .riseFt = 3.0,
      .lengthFt = 200.0,
      .manningN = 0.015,
      .invOutFt = 49.8,
      .invInFt = 50.0,
      .tailwaterFt = 53.5,
      .barrels = 1,
      .entranceLoss = 0.4,
      .roadElevFt = 55.0,
      .roadLengthFt = 100.0},
     300.0,
     {107.34992553359726, 192.65007446640274, 54.20575789319462, 55.74432959017383, OC,
      55.74432959017392, 2.4281147372694023, 3.0, 7.156661702239817, -0.7443295901739191,
      "submerged;overtops"}},
};

// Agrees to 1e-12 of the value's size (a headwater's of its depth above the inlet invert): the
// roots of both sides are far narrower, and their rounding differs.
::testing::AssertionResult agrees(double actual, double worked, double datum = 0) {
  // Taking off the datum keeps a large elevation from loosening the check: 344.949 over an invert
  // of 341.25 is allowed 3.7e-12, not 3.4e-10. The floor of 1.0 gives an expected zero, such as
  // the road flow, some room for rounding.
  const double allowed = 1e-12 * std::max(1.0, std::fabs(worked - datum));
  if (std::fabs(actual - worked) <= allowed) {
    return ::testing::AssertionSuccess();
  }
  // The difference is printed too, because a stream's default six digits would show two such close
  // values as the same.
  return ::testing::AssertionFailure()
         << actual << " differs from " << worked << " by " << actual - worked;
}

TEST(PerformanceWorked, Cases) {
  for (const WorkedCase& worked : kWorkedCases) {
    // Adds the case's name to any failure in this pass of the loop, including those raised inside
    // onlyRow.
    SCOPED_TRACE(worked.name);
    const PerformanceRow row = onlyRow(worked.culvert, worked.flow);
    const WorkedRow& expected = worked.row;
    const double invIn = worked.culvert.invInFt;
    EXPECT_EQ(row.flow, worked.flow);
    EXPECT_TRUE(agrees(row.barrelFlow, expected.barrelFlow));
    EXPECT_TRUE(agrees(row.roadFlow, expected.roadFlow));
    // No tolerance here: the two parts must add up to exactly the flow asked for, so a split that
    // is merely close fails.
    EXPECT_EQ(row.barrelFlow + row.roadFlow, worked.flow);
    EXPECT_TRUE(agrees(row.inletHeadwater, expected.inletHeadwater, invIn));
    EXPECT_TRUE(agrees(row.outletHeadwater, expected.outletHeadwater, invIn));
    EXPECT_EQ(row.control, expected.control);
    // Needs the tolerance even where one headwater controls: for the two pipes the balanced
    // headwater and the inlet's differ by about 1e-13.
    EXPECT_TRUE(agrees(row.headwater, expected.headwater, invIn));
    // The rise comes from the derived section so that one expression serves both shapes: 1.6107 /
    // 2.5 for the 30 in pipe, 2.2985 / 4 for the 4 ft box.
    EXPECT_TRUE(agrees(row.hwOverD,
                       (expected.headwater - invIn) / deriveBarrelSection(worked.culvert).rise));
    EXPECT_TRUE(agrees(row.criticalDepth, expected.criticalDepth));
    EXPECT_TRUE(agrees(row.outletDepth, expected.outletDepth));
    EXPECT_TRUE(agrees(row.outletVelocity, expected.outletVelocity));
    // Fatal, unlike the other checks, because the values are dereferenced next. A mismatch ends
    // the whole test, so the cases after it are not run.
    ASSERT_EQ(row.freeboard.has_value(), expected.freeboard.has_value());
    if (expected.freeboard) {
      EXPECT_TRUE(agrees(*row.freeboard, *expected.freeboard));
    }
    // Compares the whole text, so the order of the notes and the semicolon between them count, as
    // in "submerged;overtops".
    EXPECT_EQ(rowNotes(row), expected.notes);
  }
}

}  // namespace
}  // namespace culverts::hds5
