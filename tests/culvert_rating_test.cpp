#include "hydraulics/culvert_rating.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exact_double.h"

namespace culverts {
namespace {

using testing_support::fixedText;
using testing_support::sameBits;

constexpr FlowControl IC = FlowControl::Inlet;
constexpr FlowControl OC = FlowControl::Outlet;

// A rated row as the program worked it out once, to the bit: the headwater, the control, its flow
// and the flow of the other control.
struct WorkedRow {
  double headwater;
  FlowControl control;
  double flowrate;
  double otherFlow;
};

CulvertInput culvert(double diameter, double invOut, double invIn, double tailwater, double step) {
  return CulvertInput{diameter, 100, 0.012, 1.0, 0.6, invOut, invIn, tailwater, step};
}

// The level culvert of the README: 36 in, 100 ft, n 0.012, ke 1.5, ci 0.6, inverts 100 and 100,
// tailwater 100, step 1.
CulvertInput readmeLevelCulvert() {
  return CulvertInput{36, 100, 0.012, 1.5, 0.6, 100, 100, 100, 1};
}

// Its sixteen rows. By hand, for 104 ft: A = pi x 3^2 / 4 = 7.06858 ft^2 and R = 0.75 ft give the
// barrel's loss K = (0.012 / (1.486 x A x R^(2/3)))^2 x 100 + 1.5 / (64.4 x A^2)
// = 1.91534e-4 + 4.66166e-4 = 6.57700e-4 s^2/ft^5; with 1 ft of head over the outlet crown at 103,
// the outlet passes sqrt(1 / K) = 38.9930 cfs. The inlet, 104 - 101.5 = 2.5 ft over the centre of
// its end, passes sqrt(2.5) x sqrt(64.4) x 0.6 x A = 53.8142 cfs: outlet control, 38.99.
const std::vector<WorkedRow> kReadmeLevelRows = {
    {0x1.9cp+6, OC, 0x0p+0, 0x1.4d7963e224e6ap+5},  // 103: no head over the outlet crown
    {0x1.ap+6, OC, 0x1.37f1918b9f77dp+5, 0x1.ae8368a729b0ap+5},
    {0x1.a4p+6, OC, 0x1.b927a80f415d7p+5, 0x1.fd63e5c233f8bp+5},
    {0x1.a8p+6, OC, 0x1.0e26aedb87af4p+6, 0x1.20cc0f82fa639p+6},
    {0x1.acp+6, OC, 0x1.37f1918b9f77dp+6, 0x1.3f46f7e3dffa8p+6},
    {0x1.bp+6, IC, 0x1.5b174748db00bp+6, 0x1.5cc379d3779ffp+6},
    {0x1.b4p+6, IC, 0x1.74d5e13b1d8eep+6, 0x1.7e0d25c307753p+6},
    {0x1.b8p+6, IC, 0x1.8ce9e5f7e6446p+6, 0x1.9ca9a221bbddp+6},
    {0x1.bcp+6, IC, 0x1.a39ccb2994808p+6, 0x1.b927a80f415d7p+6},
    {0x1.cp+6, IC, 0x1.b92516860a2ecp+6, 0x1.d3ea5a516f33ap+6},
    {0x1.c4p+6, IC, 0x1.cdac91a501647p+6, 0x1.ed39e7098dc02p+6},
    {0x1.c8p+6, IC, 0x1.e15419da4bfb6p+6, 0x1.02a665db3db71p+7},
    {0x1.ccp+6, IC, 0x1.f43615d33759ep+6, 0x1.0e26aedb87af4p+7},
    {0x1.dp+6, IC, 0x1.03340e1d71ab8p+7, 0x1.192ea3b7cbe74p+7},
    {0x1.d4p+6, IC, 0x1.0bfe0c7800755p+7, 0x1.23cbea512fd3p+7},
    {0x1.d8p+6, IC, 0x1.14808f16e99f5p+7, 0x1.2e09c21cdbadep+7},
};

// The sloped culvert: 24 in, 80 ft, n 0.013, ke 1.2, ci 0.62, inverts 96.5 out and 98.2 in,
// tailwater 97, step 0.5. The table starts at the inlet crown 100.2, every row under inlet
// control. By hand, for 100.2 ft: 1 ft over the centre of the inlet end at 99.2, through
// A = pi x 2^2 / 4 = 3.14159 ft^2: sqrt(1) x sqrt(64.4) x 0.62 x A = 15.6309 cfs.
CulvertInput slopedCulvert() {
  return CulvertInput{24, 80, 0.013, 1.2, 0.62, 96.5, 98.2, 97, 0.5};
}

const std::vector<WorkedRow> kSlopedRows = {
    {0x1.90ccccccccccdp+6, IC, 0x1.f4307d78dbb01p+3, 0x1.631bdca277058p+4},
    {0x1.92ccccccccccdp+6, IC, 0x1.324d5da41a4f2p+4, 0x1.93f823cc343f1p+4},
    {0x1.94ccccccccccdp+6, IC, 0x1.61aff4a7fe2f6p+4, 0x1.bf86d253dd666p+4},
    {0x1.96ccccccccccdp+6, IC, 0x1.8b6f384db0b9p+4, 0x1.e7348eb7b0271p+4},
    {0x1.98ccccccccccdp+6, IC, 0x1.b12d3ed03adc4p+4, 0x1.05f19365a9ac6p+5},
    {0x1.9accccccccccdp+6, IC, 0x1.d3e2650d66babp+4, 0x1.1714f73917f7bp+5},
    {0x1.9cccccccccccdp+6, IC, 0x1.f4307d78dbb01p+4, 0x1.273a1733c875ep+5},
    {0x1.9eccccccccccdp+6, IC, 0x1.0943f77dfea38p+5, 0x1.36889e7a9d3fap+5},
    {0x1.a0ccccccccccdp+6, IC, 0x1.179d4836aaba3p+5, 0x1.451eddc3af397p+5},
    {0x1.a2ccccccccccdp+6, IC, 0x1.254314fed1856p+5, 0x1.53149e489e53cp+5},
    {0x1.a4ccccccccccdp+6, IC, 0x1.324d5da41a4f2p+5, 0x1.607cf22a1c7a9p+5},
    {0x1.a6ccccccccccdp+6, IC, 0x1.3ecf37fea7066p+5, 0x1.6d676b09c41d3p+5},
    {0x1.a8ccccccccccdp+6, IC, 0x1.4ad81d7af28b4p+5, 0x1.79e0f0dd93bb3p+5},
    {0x1.aaccccccccccdp+6, IC, 0x1.5674cee0f71ecp+5, 0x1.85f45ac9462ep+5},
    {0x1.acccccccccccdp+6, IC, 0x1.61aff4a7fe2f6p+5, 0x1.91aade8963e04p+5},
    {0x1.aeccccccccccdp+6, IC, 0x1.6c9292c191226p+5, 0x1.9d0c6363860f4p+5},
};

void expectRows(const CulvertRating& rating, const std::vector<WorkedRow>& expected) {
  ASSERT_EQ(rating.rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const RatedHeadwater& row = rating.rows[i];
    const WorkedRow& worked = expected[i];
    const bool inlet = worked.control == FlowControl::Inlet;
    EXPECT_TRUE(sameBits(row.headwater, worked.headwater)) << "row " << i;
    EXPECT_EQ(row.control, worked.control) << "row " << i;
    EXPECT_TRUE(sameBits(row.flowrate, worked.flowrate)) << "row " << i;
    EXPECT_TRUE(sameBits(inlet ? row.inletFlow : row.outletFlow, worked.flowrate)) << "row " << i;
    EXPECT_TRUE(sameBits(inlet ? row.outletFlow : row.inletFlow, worked.otherFlow)) << "row " << i;
  }
}

// The README's level culvert: five rows under outlet control, then inlet control, as its table
// shows them rounded.
TEST(Rating, ReadmeLevelCulvert) {
  const CulvertRating rating = computeRating(readmeLevelCulvert());
  expectRows(rating, kReadmeLevelRows);
  EXPECT_FALSE(rating.fault);
  ASSERT_TRUE(rating.section && rating.range);
  EXPECT_TRUE(sameBits(rating.section->diameterFt, 3));
  EXPECT_TRUE(sameBits(rating.range->startElev, 103));
  const std::vector<std::string> shown = {
      "0.00",   "38.99",  "55.14",  "67.54",  "77.99",  "86.77",  "93.21",  "99.23",
      "104.90", "110.29", "115.42", "120.33", "125.05", "129.60", "134.00", "138.25"};
  ASSERT_EQ(rating.rows.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(fixedText(rating.rows[i].flowrate, 2), shown[i]) << "row " << i;
  }
}

// The sloped culvert starts at its higher crown and steps by half a foot.
TEST(Rating, SlopedCulvert) {
  const CulvertRating rating = computeRating(slopedCulvert());
  expectRows(rating, kSlopedRows);
  EXPECT_FALSE(rating.fault);
}

// Marks the inlet unsubmerged below 1.2 diameters. 1.2 diameters of 1 ft above the invert 0: the
// third headwater, 1 + 0.1 + 0.1, lies a bit above.
TEST(Rating, MarksUnsubmerged) {
  const CulvertRating rating = computeRating(culvert(12, 0, 0, 0, 0.1));
  ASSERT_GE(rating.rows.size(), 4u);
  EXPECT_TRUE(sameBits(rating.rows[2].depthAboveInlet, 0x1.3333333333334p+0));
  std::vector<bool> unsubmerged;
  for (const RatedHeadwater& row : rating.rows) {
    unsubmerged.push_back(row.inletUnsubmerged);
  }
  EXPECT_EQ(unsubmerged, (std::vector<bool>{true, true, false, false, false, false, false, false,
                                            false, false, false, false, false, false, false}));
}

// A depth of exactly 1.2 diameters is submerged. The tailwater 1.2 starts the table exactly 1.2
// diameters above the inlet invert.
TEST(Rating, AtLimitSubmerged) {
  const CulvertRating rating = computeRating(culvert(12, 0, 0, 1.2, 0.1));
  ASSERT_FALSE(rating.rows.empty());
  EXPECT_TRUE(sameBits(rating.rows[0].depthAboveInlet, 1.2));
  EXPECT_FALSE(rating.rows[0].inletUnsubmerged);
}

// A fault part way keeps the rows before it and its headwater. Stepping down from the inlet
// crown 103 by 1/8 ft: at 102 the head over the centre of the inlet end is 0 and so is the flow;
// 101.875 lies below it. By hand, for 103 ft: 1 ft over 102 through A = pi x 2^2 / 4:
// sqrt(1) x sqrt(64.4) x 0.6 x pi = 15.1267 cfs.
TEST(Rating, FaultPartWay) {
  const CulvertRating rating = computeRating(culvert(24, 100, 101, 0, -0.125));
  expectRows(rating, {
                         {0x1.9cp+6, IC, 0x1.e40de4c78a476p+3, 0x1.192ad12258c2ep+4},
                         {0x1.9b8p+6, IC, 0x1.c4ca93574aa43p+3, 0x1.0702049c9be64p+4},
                         {0x1.9bp+6, IC, 0x1.a3340b3d202ffp+3, 0x1.e6fef7ce53a7ap+3},
                         {0x1.9a8p+6, IC, 0x1.7eadb25bb347ap+3, 0x1.bc90809cc4757p+3},
                         {0x1.9ap+6, IC, 0x1.56472ed41f46ap+3, 0x1.8da16b4a8f8abp+3},
                         {0x1.998p+6, IC, 0x1.286be701e7e97p+3, 0x1.585bafd7a5b81p+3},
                         {0x1.99p+6, IC, 0x1.e40de4c78a476p+2, 0x1.192ad12258c2ep+3},
                         {0x1.988p+6, IC, 0x1.56472ed41f46ap+2, 0x1.8da16b4a8f8abp+2},
                         {0x1.98p+6, IC, 0x0p+0, 0x0p+0},
                     });
  ASSERT_TRUE(rating.fault);
  EXPECT_EQ(rating.fault->headwater, std::optional<double>(101.875));
  EXPECT_STREQ(rating.fault->fault.what(),
               "arithmetic fault: headwater 101.875 is below the centre of the inlet end 102 "
               "(square root of a negative number)");
}

// A fault before the first row has no headwater.
TEST(Rating, FaultBeforeFirstRow) {
  const CulvertRating rating = computeRating(culvert(0, 100, 100, 100, 1));
  EXPECT_FALSE(rating.section);
  EXPECT_FALSE(rating.range);
  EXPECT_TRUE(rating.rows.empty());
  ASSERT_TRUE(rating.fault);
  EXPECT_EQ(rating.fault->headwater, std::nullopt);
  EXPECT_STREQ(rating.fault->fault.what(),
               "arithmetic fault: diameter 0 gives no pipe section (division by zero)");
}

// A fault of the range keeps the section.
TEST(Rating, RangeFaultKeepsSection) {
  const CulvertRating rating = computeRating(culvert(24, 100, 101, 0, 1e308));
  EXPECT_TRUE(rating.section);
  EXPECT_FALSE(rating.range);
  ASSERT_TRUE(rating.fault);
  EXPECT_EQ(rating.fault->headwater, std::nullopt);
}

// Faults a table cannot go on from, each at the headwater where it came, after the rows before it.
// A headwater far above inverts near the lowest doubles has a depth above the inlet too large for
// a double: it ends the table before its row. A step below the spacing of the doubles at the
// headwater (half a unit in the last place or less) leaves the sum where it was: the table cannot
// go on from its first row, at 103 or at 1e16 ft (where doubles lie 2 apart) alike.
TEST(Rating, FaultsThatEndTheTable) {
  const struct {
    const char* name;
    CulvertInput input;
    std::vector<double> rows;
    double faultAt;
    const char* report;
  } cases[] = {
      {"DepthAboveTheInlet",
       culvert(24, -1e308, -1e308, 1e308, 1),
       {},
       1e308,
       "arithmetic fault: the headwater above the inlet invert is too large (result too large "
       "for a double)"},
      {"StepBelowTheSpacing",
       culvert(24, 100, 101, 0, 1e-15),
       {103},
       103,
       "arithmetic fault: elevation increment 1e-15 is too small to move the headwater 103 "
       "(addition lost in rounding)"},
      {"DownwardStepBelowTheSpacing",
       culvert(24, 100, 101, 0, -1e-15),
       {103},
       103,
       "arithmetic fault: elevation increment -1e-15 is too small to move the headwater 103 "
       "(addition lost in rounding)"},
      {"HalfTheSpacing",
       culvert(24, 100, 101, 0, 0x1p-47),
       {103},
       103,
       "arithmetic fault: elevation increment 7.105427357601002e-15 is too small to move the "
       "headwater 103 (addition lost in rounding)"},
      {"StepOfOneAt1e16",
       culvert(24, 0, 0, 1e16, 1),
       {1e16},
       1e16,
       "arithmetic fault: elevation increment 1 is too small to move the headwater 1e+16 "
       "(addition lost in rounding)"},
      // A half that rounds to even moves 1e16 + 2 (an odd number of units of 2) up a unit, then
      // not again.
      {"MovesOnceAt1e16",
       culvert(24, 1e16, 1e16, 0, 1),
       {1e16 + 2, 1e16 + 4},
       1e16 + 4,
       "arithmetic fault: elevation increment 1 is too small to move the headwater "
       "10000000000000004 (addition lost in rounding)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CulvertRating rating = computeRating(c.input);
    std::vector<double> headwaters;
    for (const RatedHeadwater& row : rating.rows) {
      headwaters.push_back(row.headwater);
    }
    EXPECT_EQ(headwaters, c.rows);
    EXPECT_TRUE(rating.fault);
    if (rating.fault) {
      EXPECT_EQ(rating.fault->headwater, std::optional<double>(c.faultAt));
      EXPECT_STREQ(rating.fault->fault.what(), c.report);
    }
  }
}

// A step just over half a unit in the last place moves the headwater, a unit at a time: no fault,
// and the table ends where its headwaters leave the table's places.
TEST(Rating, JustOverHalfTheSpacingMoves) {
  const CulvertRating rating = computeRating(culvert(24, 100, 101, 0, 0x1.0000000000001p-47));
  ASSERT_GE(rating.rows.size(), 2u);
  EXPECT_TRUE(sameBits(rating.rows[1].headwater, 0x1.9c00000000001p+6));
  EXPECT_FALSE(rating.fault);
}

// A step of zero is rated as one: the README's level culvert gives its table.
TEST(Rating, ZeroStepIsOne) {
  for (const double step : {0.0, -0.0}) {
    CulvertInput input = readmeLevelCulvert();
    input.elevIncrement = step;
    const CulvertRating rating = computeRating(input);
    EXPECT_TRUE(sameBits(rating.input.elevIncrement, 1));
    expectRows(rating, kReadmeLevelRows);
  }
}

// Ends at the first headwater with no place in the table. Each addition of 1e-14 moves 103 by one
// unit in the last place (2^-46); eleven of them keep to the table's places, the twelfth headwater
// rounds off them.
TEST(Rating, EndsOffTheTable) {
  const CulvertRating rating = computeRating(culvert(24, 100, 101, 0, 1e-14));
  std::vector<double> headwaters;
  for (const RatedHeadwater& row : rating.rows) {
    headwaters.push_back(row.headwater);
  }
  const std::vector<double> expected = {
      0x1.9c00000000000p+6, 0x1.9c00000000001p+6, 0x1.9c00000000002p+6, 0x1.9c00000000003p+6,
      0x1.9c00000000004p+6, 0x1.9c00000000005p+6, 0x1.9c00000000006p+6, 0x1.9c00000000007p+6,
      0x1.9c00000000008p+6, 0x1.9c00000000009p+6, 0x1.9c0000000000ap+6};
  EXPECT_EQ(headwaters, expected);
  EXPECT_FALSE(rating.fault);
  ASSERT_TRUE(rating.range);
  RatingSweep sweep(*rating.range);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(ratingPlace(sweep.next().value_or(0), *rating.range)) << "headwater " << i;
  }
  const std::optional<double> twelfth = sweep.next();
  ASSERT_TRUE(twelfth);
  EXPECT_FALSE(ratingPlace(*twelfth, *rating.range));
}

}  // namespace
}  // namespace culverts
